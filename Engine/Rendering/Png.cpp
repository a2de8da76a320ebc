/*
 * Turns RGBA pixels into PNG bytes and, if asked, puts them on disk. Write gets its bytes from
 * Encode, which checks the arguments and lets stb compress into a growing vector. The two checksum
 * functions stand apart from that path: they share no state with it, and either can be continued
 * over data that arrives in pieces.
 */
#include "Engine/Rendering/Png.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Engine/Core/Error.h"

// The library (libstb) carries the implementation; the header only declares it.
#include <stb_image_write.h>

namespace Engine::Png {

namespace {
// stb keeps the whole picture and its filtered rows in memory: about 16k x 16k at most.
constexpr size_t kMaxPixels = size_t(1) << 28;

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // Each pass shifts one bit out at the low end and folds the polynomial in when that
            // bit was set. For n = 128 the bit reaches the bottom after seven shifts, so the
            // eighth gives t[128] = 0xedb88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    const auto& table = CrcTable();
    // Inverting on entry and exit lets a caller pass an earlier result as `crc` to go on with the
    // next piece; empty input returns `crc` unchanged.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler) {
    uint32_t a = adler & 0xffff, b = adler >> 16;
    // 5552 bytes is the longest run whose sums cannot overflow before the modulo.
    while (size > 0) {
        size_t n = size < 5552 ? size : 5552;
        size -= n;
        while (n--) {
            a += *data++;
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    // From the default start of 1, the single byte 0x61 gives a = 98 and b = 98, so the result is
    // 0x00620062.
    return (b << 16) | a;
}

std::vector<uint8_t> Encode(int width, int height, const uint8_t* rgba) {
    if (width < 1 || height < 1 || !rgba) throw ArgumentError("A PNG image needs a positive size and pixels.");
    // Widened before multiplying, since the product of two ints could overflow. The limit also
    // keeps `width * 4` below within an int.
    if (size_t(width) * size_t(height) > kMaxPixels)
        throw ArgumentError("A PNG image of " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels is larger than the encoder takes.");
    std::vector<uint8_t> out;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        auto& to = *static_cast<std::vector<uint8_t>*>(context);
        to.insert(to.end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &out, width, height, 4, rgba, width * 4) || out.empty())
        throw ArgumentError("The PNG encoder refused a " + std::to_string(width) + " x " + std::to_string(height) +
                            " image.");
    return out;
}

bool Write(const std::string& path, int width, int height, const uint8_t* rgba, std::string* error) {
    // Encoding comes before fopen, so arguments that make Encode throw leave an existing file
    // untouched.
    std::vector<uint8_t> bytes = Encode(width, height, rgba);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot open " + path + " for writing: " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that it runs even after a short write; it flushes buffered bytes, so
    // its failure counts as a failed write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok && error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return ok;
}

}  // namespace Engine::Png
