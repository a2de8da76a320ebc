/*
 * Describes, checks and resizes a texture that cameras draw into. Only the settings and a version
 * number live here; Resize raises the version so that whoever holds the pixels can tell that they
 * no longer fit.
 */
#include "Engine/Rendering/RenderTarget.h"

#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"

namespace Engine {

void RenderTarget::Reflect(TypeBuilder<RenderTarget>& b) {
    b.Field("width", &RenderTarget::width, "pixels across, 1..8192; with height it also gives the aspect of a camera drawing into it")
        .Field("height", &RenderTarget::height, "pixels high, 1..8192")
        .Field("depth", &RenderTarget::depth,
               "has a depth buffer; without one, what a camera draws into it lands in drawing order, nearer or not")
        .Field("clearColor", &RenderTarget::clearColor,
               "what the texture shows until a camera first draws into it (then the camera's clear applies); "
               "transparent by default")
        .Validate([](const RenderTarget& t, std::vector<std::string>& problems) {
            // Reports a bad size as a problem in the list instead of throwing, unlike Resize,
            // which enforces the same limits.
            if (t.width < 1 || t.width > 8192 || t.height < 1 || t.height > 8192)
                problems.push_back("the size " + std::to_string(t.width) + " x " + std::to_string(t.height) + " is outside 1..8192");
        });
}

void RenderTarget::Resize(int newWidth, int newHeight) {
    // Checked before anything is assigned, so a refused size leaves the target as it was.
    if (newWidth < 1 || newWidth > 8192 || newHeight < 1 || newHeight > 8192)
        throw ArgumentRangeError("A render target's size must lie within 1..8192, not " + std::to_string(newWidth) + " x " +
                                 std::to_string(newHeight) + ".");
    // An unchanged size keeps the version: a new 512 x 512 target stays at 1 after Resize(512,
    // 512) and goes to 2 after Resize(1024, 512).
    if (newWidth == width && newHeight == height) return;
    width = newWidth;
    height = newHeight;
    ++_version;
}

}  // namespace Engine

ENGINE_REGISTER(Engine::RenderTarget, Engine::Asset)
