#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// PNG files of 8-bit RGBA pixels, rows top to bottom, deflate-compressed (stb's PNG writer, with
// per-row filters): lossless, and a screenshot of flat-shaded scenes is a small fraction of its
// raw size.
namespace Png {
std::vector<uint8_t> Encode(int width, int height, const uint8_t* rgba);
// False, with the reason in `error`, when the file cannot be written.
bool Write(const std::string& path, int width, int height, const uint8_t* rgba, std::string* error = nullptr);

// CRC-32 of the PNG chunks and Adler-32 of the zlib stream, exposed for checking files.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);
}  // namespace Png

}  // namespace Engine
