#include "Engine/Rendering/ImageFile.h"

#include <climits>
#include <cstring>
#include <memory>

#include "Engine/Content/ContentFile.h"
#include "Engine/Core/Error.h"

// The library (libstb) carries the implementation; the header only declares it.
#include <stb_image.h>

namespace Engine::ImageFile {

namespace {
bool IsPng(const uint8_t* b, size_t n) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return n >= 8 && std::memcmp(b, signature, 8) == 0;
}
// Why a PNG file's chunks do not fit the file: every chunk's declared length must lie inside the
// bytes that are there. The decoder sizes its buffer for the compressed pixels from these
// lengths, so a few hundred bytes that declare a gigabyte would otherwise take that much memory.
std::string PngProblem(const uint8_t* b, size_t n) {
    size_t at = 8;
    while (n - at >= 8) {
        const uint32_t length = uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
        if (length > 0x7fffffffu || size_t(length) + 12 > n - at) return "broken image data (a chunk runs past the end of the file)";
        const bool end = std::memcmp(b + at + 4, "IEND", 4) == 0;
        at += size_t(length) + 12;
        if (end) return "";
    }
    return "";
}
bool IsJpeg(const uint8_t* b, size_t n) { return n >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff; }

// Why a JPEG file is not a sequential (baseline) one, or empty. The frame header comes before
// the first scan; progressive files are refused, as the decoder's progressive path misreads
// broken files.
std::string JpegProblem(const uint8_t* b, size_t n) {
    size_t at = 2;
    while (at + 4 <= n) {
        if (b[at] != 0xff) return "broken JPEG markers";
        const uint8_t marker = b[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xda || marker == 0xd9) return "a JPEG without a frame header";
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return marker == 0xc0 || marker == 0xc1 ? "" : "a progressive or lossless JPEG (save it as baseline)";
        at += 2 + (size_t(b[at + 2]) << 8 | b[at + 3]);
    }
    return "a JPEG without a frame header";
}
}  // namespace

bool Decode(const uint8_t* bytes, size_t size, ImageData& out, std::string& error) {
    out = ImageData{};
    if (!bytes || size == 0) {
        error = "an empty file";
        return false;
    }
    // stb reads many formats; content images are PNG or JPEG only.
    if (!IsPng(bytes, size) && !IsJpeg(bytes, size)) {
        error = "not a PNG or JPEG image";
        return false;
    }
    if (size > size_t(INT_MAX)) {
        error = "the file is too large";
        return false;
    }
    if (IsJpeg(bytes, size)) {
        if (std::string problem = JpegProblem(bytes, size); !problem.empty()) {
            error = problem;
            return false;
        }
    }
    int w = 0, h = 0, channels = 0;
    // The header first: the picture's size decides the memory it takes.
    if (!stbi_info_from_memory(bytes, int(size), &w, &h, &channels)) {
        error = std::string("a broken image header (") + stbi_failure_reason() + ")";
        return false;
    }
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        error = "an image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels; at most " +
                std::to_string(kMaxSide) + " on a side";
        return false;
    }
    if (IsPng(bytes, size)) {
        if (std::string problem = PngProblem(bytes, size); !problem.empty()) {
            error = problem;
            return false;
        }
    }
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(bytes, int(size), &w, &h, &channels, 4),
                                                     stbi_image_free);
    if (!pixels) {
        error = std::string("broken image data (") + stbi_failure_reason() + ")";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels.get(), pixels.get() + size_t(w) * size_t(h) * 4);
    return true;
}

ImageData Load(std::string_view name) {
    const auto path = ContentFile::Resolve(name);
    const std::string bytes = ContentFile::Read(path, kMaxFileBytes);
    ImageData image;
    std::string error;
    if (!Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, error))
        throw ContentError(path.string() + ": " + error);
    return image;
}

void Check(std::string_view field, std::string_view name, std::vector<std::string>& problems) {
    if (name.empty()) return;
    try {
        Load(name);
    } catch (const ContentError& e) {
        problems.push_back(std::string(field) + ": " + e.what());
    }
}

void Premultiply(ImageData& image) {
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned a = image.rgba[i + 3];
        for (size_t c = 0; c < 3; ++c) image.rgba[i + c] = uint8_t((image.rgba[i + c] * a + 127) / 255);
    }
}

}  // namespace Engine::ImageFile
