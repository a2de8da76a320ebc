#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Engine/Core/Application.h"
#include "Engine/Math/Color.h"
#include "Engine/Rendering/RenderBackend.h"

namespace Engine {

// The application's drawing: the backend in use (the null backend until a window installs a
// device backend) and the settings every backend reads. Draws in FrameHook::Render after the
// camera director has placed the real cameras and the UI system has laid out the canvases.
class RenderSystem : public EngineModule {
public:
    // After CameraSystem (-1000), UiSystem (-200) and AudioSystem (-100).
    static constexpr int kHookOrder = 1000;

    RenderSystem();
    ~RenderSystem() override;
    static RenderSystem& Get() { return Application::Current().Module<RenderSystem>(); }
    static RenderSystem* Find();

    RenderBackend& backend() { return *_backend; }
    // Swaps the backend; null restores the null backend. The old backend is destroyed here, so a
    // device backend must be swapped out while its context is still current.
    void UseBackend(std::unique_ptr<RenderBackend> backend);
    // The null backend while it is in use, else null.
    NullRenderBackend* nullBackend() { return dynamic_cast<NullRenderBackend*>(_backend.get()); }

    // Draw the gizmo shapes of Engine::Debug over the scene.
    bool debugDraw() const { return _debugDraw; }
    void SetDebugDraw(bool on) { _debugDraw = on; }
    // Light that reaches every surface, whatever faces the lights.
    Color ambientLight() const { return _ambient; }
    void SetAmbientLight(Color c) { _ambient = c; }

    // A message drawn over everything, in a box at the screen's centre, until it is cleared
    // (an empty text): how the game tells the player that its content could not be read.
    const std::string& notice() const { return _notice; }
    void SetNotice(std::string text) { _notice = std::move(text); }

    uint64_t framesRendered() const { return _frames; }
    void Render();

private:
    std::unique_ptr<RenderBackend> _backend;
    bool _debugDraw = false;
    Color _ambient{0.42f, 0.45f, 0.5f, 1};
    std::string _notice;
    uint64_t _frames = 0;
    int _hook = 0;
};

}  // namespace Engine
