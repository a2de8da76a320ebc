/*
 * Runs the current backend from the application's render hook and keeps it non-null, so Render
 * needs no check. The hook captures `this`, hence its removal on destruction.
 */
#include "Engine/Rendering/RenderSystem.h"

#include <exception>

#include "Engine/Log/Log.h"

namespace Engine {

RenderSystem::RenderSystem() : _backend(std::make_unique<NullRenderBackend>()) {
    _hook = Application::Current().AddHook(FrameHook::Render, [this] { Render(); }, kHookOrder);
}

RenderSystem::~RenderSystem() {
    if (Application::Exists()) Application::Current().RemoveHook(_hook);
}

RenderSystem* RenderSystem::Find() {
    return Application::Exists() ? Application::Current().FindModule<RenderSystem>() : nullptr;
}

void RenderSystem::UseBackend(std::unique_ptr<RenderBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::Render() {
    // Counted before drawing, so a frame whose backend throws a standard exception is counted and
    // logged.
    ++_frames;
    try {
        _backend->RenderFrame();
    } catch (const std::exception& e) {
        Log::Exception("Rendering", e);
    }
}

}  // namespace Engine
