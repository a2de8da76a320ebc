#pragma once
#include <cstdint>

#include "Engine/Core/Asset.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Math/Color.h"

namespace Engine {

// A texture that a camera draws into and UI images show. Authored as
// content/Resources/<name>.json or made in code; the graphics backend keeps the pixels.
class RenderTarget : public Asset {
public:
    int width = 512;
    int height = 512;
    bool depth = true;  // has a depth buffer
    Color clearColor = Color::Clear();

    static void Reflect(TypeBuilder<RenderTarget>& b);

    // Sizes below 1 or above 8192 are refused with ArgumentRangeError.
    void Resize(int newWidth, int newHeight);
    float aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
    // Grows on every resize, so a backend knows to remake its texture.
    uint32_t version() const { return _version; }

private:
    uint32_t _version = 1;
};

}  // namespace Engine
