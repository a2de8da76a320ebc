/*
 * Refreshes the overlay canvases twice a frame, through hooks that live as long as the module, so
 * they follow the screen both after input and before drawing.
 */
#include "Engine/UI/detail/UiSystem.h"

#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiGraphic.h"

namespace Engine {

UiSystem::UiSystem() {
    Application& app = Application::Current();
    // After the input step (which applies window resizes) and before anything draws.
    _inputHook = app.AddHook(FrameHook::Input, [this] { Refresh(); }, 100);
    _renderHook = app.AddHook(FrameHook::Render, [this] { Refresh(); }, -200);
}

UiSystem::~UiSystem() {
    // During shutdown the application may already be gone, and its hooks with it.
    if (!Application::Exists()) return;
    Application::Current().RemoveHook(_inputHook);
    Application::Current().RemoveHook(_renderHook);
}

UiSystem& UiSystem::Get() { return Application::Current().Module<UiSystem>(); }

UiSystem* UiSystem::Find() { return Application::Exists() ? Application::Current().FindModule<UiSystem>() : nullptr; }

void UiSystem::Refresh() {
    // Indexing stays valid if a refresh makes the overlay list grow.
    for (size_t i = 0; i < _overlays.size(); ++i) _overlays[i]->Refresh();
}

}  // namespace Engine
