/*
 * Decodes PNG files for tests, so that an image written by the engine can be compared with the
 * pixels it was made from. ReadPng loads a file and passes its bytes to DecodePng, which walks the
 * chunks before it hands the whole file to the engine's decoder. Failures are returned in the
 * error field, not thrown, so callers check that it is empty before they use the pixels.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Rendering/ImageFile.h"
#include "Engine/Rendering/Png.h"

namespace TestSupport {

// Reads back the PNG files the engine writes: checks the signature, every chunk's CRC, that the
// header says 8-bit RGBA without interlace and that the file ends with IEND, then decodes the
// pixels with the engine's image decoder. Fills `error` with the first problem.
struct PngImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string error;
};

// PNG stores its numbers with the highest byte first: the bytes 0, 0, 1, 2 give 258.
inline uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

inline PngImage DecodePng(const std::vector<uint8_t>& file) {
    PngImage img;
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin())) {
        img.error = "bad signature";
        return img;
    }
    bool ended = false;
    for (size_t pos = 8; pos < file.size();) {
        // A chunk has 12 bytes besides its data: length, type and CRC, four each. This check must
        // come before the length is read.
        if (pos + 12 > file.size()) {
            img.error = "truncated chunk";
            return img;
        }
        uint32_t length = Read32(&file[pos]);
        std::string type(file.begin() + long(pos + 4), file.begin() + long(pos + 8));
        if (pos + 12 + length > file.size()) {
            img.error = "truncated chunk data";
            return img;
        }
        const uint8_t* data = &file[pos + 8];
        // The CRC covers the type and the data but not the length field, hence the start at pos +
        // 4 and the size length + 4.
        if (Engine::Png::Crc32(&file[pos + 4], length + 4) != Read32(data + length)) {
            img.error = "bad CRC in " + type;
            return img;
        }
        if (type == "IHDR" && (data[8] != 8 || data[9] != 6 || data[12] != 0)) {
            img.error = "not 8-bit RGBA without interlace";
            return img;
        }
        if (type == "IEND") ended = true;
        pos += 12 + length;
    }
    if (!ended) {
        img.error = "no IEND";
        return img;
    }
    Engine::ImageData decoded;
    if (!Engine::ImageFile::Decode(file.data(), file.size(), decoded, img.error)) return img;
    img.width = decoded.width;
    img.height = decoded.height;
    img.rgba = std::move(decoded.rgba);
    return img;
}

inline PngImage ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep this line from being parsed as a
    // function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        PngImage img;
        img.error = "cannot read " + path;
        return img;
    }
    return DecodePng(bytes);
}

}  // namespace TestSupport
