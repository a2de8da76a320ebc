/*
 * Turns a buffer of RGBA pixels into the bytes of a PNG file and can write them to disk. Encode
 * puts a filter byte before each row, wraps the rows in a zlib stream of stored blocks closed by
 * an Adler-32, and places that stream between the header and end chunks. Each chunk gets its
 * length and CRC-32 on the way out. Write builds the whole file in memory before it opens the
 * path.
 */
#include "Engine/Rendering/Png.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Engine/Core/Error.h"

namespace Engine::Png {

namespace {
// Entry n is byte n after eight shifts through the bit-reversed CRC-32 polynomial, so Crc32 takes
// a byte per step instead of a bit. Built on the first call.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// High byte first, as PNG and zlib want it on any host: 258 goes out as 0, 0, 1, 2.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    Put32(out, uint32_t(data.size()));
    // Taken after the length is written, because the CRC covers the type and the data but not the
    // length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(out.data() + start, out.size() - start));
}
}  // namespace

// The inversion on entry undoes the one on exit, so a result passed back as `crc` continues the
// sum over the next piece.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    const auto& table = CrcTable();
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
    return (b << 16) | a;
}

std::vector<uint8_t> Encode(int width, int height, const uint8_t* rgba) {
    if (width < 1 || height < 1 || !rgba) throw ArgumentError("A PNG image needs a positive size and pixels.");
    // Each row starts with its filter byte (0: none).
    size_t row = size_t(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* src = rgba + row * size_t(y);
        raw.insert(raw.end(), src, src + row);
    }

    std::vector<uint8_t> z;
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    z.push_back(0x78);  // deflate, 32K window
    z.push_back(0x01);  // no preset dictionary, fastest level; 0x7801 is a multiple of 31
    size_t pos = 0;
    do {
        // A stored block's length has 16 bits, so 100000 bytes become blocks of 65535 and 34465,
        // only the second marked last.
        size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
        // Low byte first, unlike Put32, then the complement of the length, which deflate requires.
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(pos), raw.begin() + std::ptrdiff_t(pos + n));
        pos += n;
    } while (pos < raw.size());
    Put32(z, Adler32(raw.data(), raw.size()));

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    Put32(header, uint32_t(width));
    Put32(header, uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

bool Write(const std::string& path, int width, int height, const uint8_t* rgba, std::string* error) {
    // Bad arguments throw here, before an existing file at the path is truncated.
    std::vector<uint8_t> bytes = Encode(width, height, rgba);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot open " + path + " for writing: " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write; its
    // own failure to flush counts too.
    ok = std::fclose(f) == 0 && ok;
    if (!ok && error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return ok;
}

}  // namespace Engine::Png
