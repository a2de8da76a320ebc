/*
 * Hooks drawing into the application's frame and passes each frame to the current backend, with a
 * null backend standing in so that there is always one to call.
 */
#include "Engine/Rendering/RenderSystem.h"

#include "Engine/Log/Guarded.h"

namespace Engine {

RenderSystem::RenderSystem() : _backend(std::make_unique<NullRenderBackend>()) {
    _hook = Application::Current().AddHook(FrameHook::Render, [this] { Render(); }, kHookOrder);
}

RenderSystem::~RenderSystem() {
    // The hook's lambda captures `this`, so it must not outlive the system.
    if (Application::Exists()) Application::Current().RemoveHook(_hook);
}

RenderSystem* RenderSystem::Find() {
    return Application::Exists() ? Application::Current().FindModule<RenderSystem>() : nullptr;
}

void RenderSystem::UseBackend(std::unique_ptr<RenderBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::Render() {
    ++_frames;
    Guarded("Rendering", [this] { _backend->RenderFrame(); });
}

}  // namespace Engine
