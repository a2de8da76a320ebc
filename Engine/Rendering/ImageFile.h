#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A decoded picture: 8-bit RGBA, straight (not premultiplied) alpha, rows top to bottom.
struct ImageData {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// The images content names (a sprite, a UI image, a material's texture): PNG or JPEG files of
// the content folder, by their path relative to it ("Sprites/Coin.png").
namespace ImageFile {

// The largest image file read, and the largest side of a picture (what a texture can hold).
constexpr size_t kMaxFileBytes = size_t(64) << 20;
constexpr int kMaxSide = 8192;

// False, with the reason in `error`, for anything but a whole PNG or sequential (baseline) JPEG
// picture within kMaxSide; grey, grey-alpha and RGB pictures come out as RGBA.
bool Decode(const uint8_t* bytes, size_t size, ImageData& out, std::string& error);

// The image `name` names in the content folder, read and decoded. Throws ContentError naming the
// file and the problem (outside the folder, missing, too large, not a picture, broken).
ImageData Load(std::string_view name);

// The content checker's test of a field naming an image: adds "<field>: <file>: <why>" to
// `problems` when `name` (not empty) does not load.
void Check(std::string_view field, std::string_view name, std::vector<std::string>& problems);

// The colour channels multiplied by alpha (rounded), as the renderer blends them.
void Premultiply(ImageData& image);

}  // namespace ImageFile

}  // namespace Engine
