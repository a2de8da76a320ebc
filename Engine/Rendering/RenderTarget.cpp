/*
 * Describes a render target's settings to reflection and changes its size at run time. The same
 * 1..8192 limits apply on both paths, but validation reports a problem while Resize throws.
 */
#include "Engine/Rendering/RenderTarget.h"

#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"

namespace Engine {

void RenderTarget::Reflect(TypeBuilder<RenderTarget>& b) {
    b.Field("width", &RenderTarget::width)
        .Field("height", &RenderTarget::height)
        .Field("depth", &RenderTarget::depth)
        .Field("clearColor", &RenderTarget::clearColor)
        .Validate([](const RenderTarget& t, std::vector<std::string>& problems) {
            if (t.width < 1 || t.width > 8192 || t.height < 1 || t.height > 8192)
                problems.push_back("the size " + std::to_string(t.width) + " x " + std::to_string(t.height) + " is outside 1..8192");
        });
}

void RenderTarget::Resize(int newWidth, int newHeight) {
    if (newWidth < 1 || newWidth > 8192 || newHeight < 1 || newHeight > 8192)
        throw ArgumentRangeError("A render target's size must lie within 1..8192, not " + std::to_string(newWidth) + " x " +
                                 std::to_string(newHeight) + ".");
    // An unchanged size keeps the version, so repeated calls do not make a backend remake its
    // texture: 512 x 512 to 1024 x 512 raises it from 1 to 2, and repeating that leaves 2.
    if (newWidth == width && newHeight == height) return;
    width = newWidth;
    height = newHeight;
    ++_version;
}

}  // namespace Engine

ENGINE_REGISTER(Engine::RenderTarget, Engine::Asset)
