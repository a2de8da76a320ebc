#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "Engine/Math/Vec2.h"
#include "Engine/Rendering/RenderBackend.h"

namespace Engine {

class DebugInspector;

// The OpenGL 3.3 core backend. Each frame: every live camera of the scene (those that draw into
// a render target first, then the screen's in increasing depth) draws its lit meshes, the
// sprites, particles, trails, world canvases and 3D labels it sees, through its post-processing
// layer when that is enabled; then the debug shapes, the overlay canvases and the debug UI
// (inspector on F1, debug shapes on F2, console on the back-quote key) go on top. Content
// images (sprites, UI images, particle materials' textures) are decoded and uploaded once, on
// first use; everything transparent blends with premultiplied alpha.
// Made and destroyed with the GL context current.
class GlRenderer final : public RenderBackend {
public:
    // Throws PlatformError when the context lacks what the renderer needs.
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    const char* name() const override { return "opengl"; }
    void RenderFrame() override;

    // Takes the debug UI's input from this SDL window (the renderer then follows its size).
    void AttachWindow(void* sdlWindow);
    // Offers an SDL event to the debug UI; true when the debug UI keeps it from the game.
    bool ProcessEvent(const void* sdlEvent);
    // The pixel size of the default framebuffer; the screen's size when never set.
    void SetFramebufferSize(Vec2 pixels) { _framebuffer = pixels; }

    DebugInspector& inspector();
    bool consoleShown() const;

    // Of the last frame: draw calls issued and graphics painted by the UI.
    size_t drawCalls() const;
    size_t uiGraphics() const;
    // The font file of the UI, as fontconfig found it; empty when there was none and the UI
    // uses the debug UI's built-in font (an error was logged).
    const std::string& uiFontFile() const;

private:
    void DrawFrame();
    struct Impl;
    std::unique_ptr<Impl> _impl;
    Vec2 _framebuffer;
};

}  // namespace Engine
