#pragma once
#include <cstdint>

namespace Engine {

// What draws the frame: nothing (tests, headless runs) or a graphics device. The render system
// calls it once per frame, after the cameras have been placed and the UI laid out.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // Draws every camera of the active scene, the UI canvases and the debug overlays.
    virtual void RenderFrame() = 0;
};

// Draws nothing; counts the frames it was asked for.
class NullRenderBackend final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    void RenderFrame() override { ++_frames; }
    uint64_t frames() const { return _frames; }

private:
    uint64_t _frames = 0;
};

}  // namespace Engine
