/*
 * Turns PNG bytes back into pixels so that tests can compare them with what was encoded. ReadPng
 * loads a file and passes it to DecodePng, which first walks the chunks and joins their image data
 * into one zlib stream, then unpacks that stream and strips the filter byte from each row. A
 * non-empty error is the sign of failure, so check it before using the pixels. The checksums come
 * from the engine's own functions, so a mistake in those would not show here; PngTest compares
 * them with known values.
 */
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Rendering/Png.h"

namespace TestSupport {

// Reads back the PNG files the engine writes: checks the signature, every chunk's CRC, the zlib
// header and Adler-32, and decodes stored deflate blocks with filter type 0 rows. Fills `error`
// with the first problem.
struct PngImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string error;
};

// PNG stores integers with the most significant byte first. The caller must make sure four bytes
// are readable.
inline uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

inline PngImage DecodePng(const std::vector<uint8_t>& file) {
    PngImage img;
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin())) {
        img.error = "bad signature";
        return img;
    }
    std::vector<uint8_t> z;
    bool ended = false;
    for (size_t pos = 8; pos < file.size();) {
        // 12 bytes is the smallest chunk: length, type and CRC of 4 bytes each, with no data.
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
        // The CRC covers the type and the data but not the length field, so it starts at pos + 4
        // and spans length + 4 bytes.
        if (Engine::Png::Crc32(&file[pos + 4], length + 4) != Read32(data + length)) {
            img.error = "bad CRC in " + type;
            return img;
        }
        if (type == "IHDR") {
            img.width = int(Read32(data));
            img.height = int(Read32(data + 4));
            if (data[8] != 8 || data[9] != 6 || data[12] != 0) img.error = "not 8-bit RGBA without interlace";
        } else if (type == "IDAT") {
            // The zlib stream may be split over several IDAT chunks at arbitrary points, so it is
            // joined before any of it is decoded.
            z.insert(z.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        pos += 12 + length;
    }
    if (!img.error.empty()) return img;
    if (!ended) {
        img.error = "no IEND";
        return img;
    }
    // Six bytes are the two of the header plus the Adler-32. The header read as a big-endian
    // number must divide by 31, as 0x7801 = 30721 = 31 * 991 does, and a low nibble of 8 means
    // deflate.
    if (z.size() < 6 || (z[0] * 256 + z[1]) % 31 != 0 || (z[0] & 0x0f) != 8) {
        img.error = "bad zlib header";
        return img;
    }
    std::vector<uint8_t> raw;
    size_t p = 2;
    for (bool last = false; !last;) {
        if (p + 5 > z.size()) {
            img.error = "truncated deflate block";
            return img;
        }
        last = z[p] & 1;
        if ((z[p] >> 1) != 0) {
            img.error = "not a stored block";
            return img;
        }
        // Deflate lengths are little-endian, unlike the rest of the format, and nlen is the
        // bitwise complement of len.
        unsigned len = z[p + 1] | z[p + 2] << 8, nlen = z[p + 3] | z[p + 4] << 8;
        if ((len ^ 0xffff) != nlen || p + 5 + len > z.size()) {
            img.error = "bad stored block length";
            return img;
        }
        raw.insert(raw.end(), z.begin() + long(p + 5), z.begin() + long(p + 5 + len));
        p += 5 + len;
    }
    // Exactly four bytes must follow the last block. Testing that first also keeps the read at
    // z[p] within the data.
    if (p + 4 != z.size() || Engine::Png::Adler32(raw.data(), raw.size()) != Read32(&z[p])) {
        img.error = "bad Adler-32";
        return img;
    }
    size_t row = size_t(img.width) * 4;
    // A row has one filter byte before its pixels: a 3 x 2 image needs (12 + 1) * 2 = 26 bytes.
    if (raw.size() != (row + 1) * size_t(img.height)) {
        img.error = "wrong amount of image data";
        return img;
    }
    for (int y = 0; y < img.height; ++y) {
        const uint8_t* r = &raw[(row + 1) * size_t(y)];
        if (r[0] != 0) {
            img.error = "unexpected row filter";
            return img;
        }
        img.rgba.insert(img.rgba.end(), r + 1, r + 1 + row);
    }
    return img;
}

inline PngImage ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that is empty gets the same error as one that cannot be opened.
    if (bytes.empty()) {
        PngImage img;
        img.error = "cannot read " + path;
        return img;
    }
    return DecodePng(bytes);
}

}  // namespace TestSupport
