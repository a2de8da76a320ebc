/*
 * Holds the live canvases, graphics and rectangles of an application and refreshes their layout
 * twice a frame, through hooks on the input and render steps. Items enter and leave the lists
 * through Insert and Erase, which rely on each item remembering its own index.
 */
#include "Engine/UI/UiSystem.h"

#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiGraphic.h"
#include "Engine/UI/UiRect.h"

namespace Engine {

UiSystem::UiSystem() {
    Application& app = Application::Current();
    // After the input step (which applies window resizes) and before anything draws.
    _inputHook = app.AddHook(FrameHook::Input, [this] { Refresh(); }, 100);
    _renderHook = app.AddHook(FrameHook::Render, [this] { Refresh(); }, -200);
}

UiSystem::~UiSystem() {
    // The hooks capture this, so they must go before the module does, unless the application is
    // already gone.
    if (!Application::Exists()) return;
    Application::Current().RemoveHook(_inputHook);
    Application::Current().RemoveHook(_renderHook);
}

UiSystem& UiSystem::Get() { return Application::Current().Module<UiSystem>(); }

UiSystem* UiSystem::Find() { return Application::Exists() ? Application::Current().FindModule<UiSystem>() : nullptr; }

template <class T>
void UiSystem::Insert(std::vector<T*>& list, T* item, int& slot) {
    if (slot >= 0) return;
    slot = int(list.size());
    list.push_back(item);
}

template <class T>
void UiSystem::Erase(std::vector<T*>& list, T* item, int& slot) {
    // An item that is not listed at its slot is ignored, so erasing twice is harmless.
    if (slot < 0 || size_t(slot) >= list.size() || list[size_t(slot)] != item) return;
    T* last = list.back();
    // The last item fills the gap: erasing A from A, B, C leaves C, B with C's slot at 0.
    list[size_t(slot)] = last;
    last->_slot = slot;
    list.pop_back();
    // Written last, because the erased item may itself be the last one, whose slot was just set
    // above.
    slot = -1;
}

// The template bodies live in this source file, so the types used elsewhere are instantiated here.
template void UiSystem::Insert<UiGraphic>(std::vector<UiGraphic*>&, UiGraphic*, int&);
template void UiSystem::Erase<UiGraphic>(std::vector<UiGraphic*>&, UiGraphic*, int&);
template void UiSystem::Insert<UiRect>(std::vector<UiRect*>&, UiRect*, int&);
template void UiSystem::Erase<UiRect>(std::vector<UiRect*>&, UiRect*, int&);

void UiSystem::Refresh() {
    // The size is read again at each step, so a canvas added during a refresh is still reached.
    for (size_t i = 0; i < _canvases.size(); ++i) _canvases[i]->Refresh();
    for (UiRect* r : _rects) r->SyncFromTransform();
}

}  // namespace Engine
