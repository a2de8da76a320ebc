#pragma once
#include <vector>

#include "Engine/Core/Application.h"

namespace Engine {

class Canvas;
class UiGraphic;

// The UI canvas module of an application: the live canvases and graphics, and the per-frame
// layout step (overlay canvases follow the screen).
class UiSystem : public EngineModule {
public:
    UiSystem();
    ~UiSystem() override;
    static UiSystem& Get();
    // Null when no UI has come alive in this application.
    static UiSystem* Find();

    // Enabled graphics on active objects (unordered), and those of them that take the pointer.
    const std::vector<UiGraphic*>& graphics() const { return _graphics; }
    const std::vector<UiGraphic*>& raycastTargets() const { return _targets; }
    // Enabled canvases on active objects (unordered; nested ones included).
    const std::vector<Canvas*>& canvases() const { return _canvases; }

    // Places overlay canvases for the current screen. Runs after input and before drawing.
    void Refresh();

private:
    friend class Canvas;
    friend class UiGraphic;
    friend class UiRect;
    // Lists with swap removal: each member keeps its index in the list in a member of its own.
    template <class T>
    static void Insert(std::vector<T*>& list, int T::*slot, T* item) {
        if (item->*slot >= 0) return;
        item->*slot = int(list.size());
        list.push_back(item);
    }
    template <class T>
    static void Erase(std::vector<T*>& list, int T::*slot, T* item) {
        int i = item->*slot;
        if (i < 0 || size_t(i) >= list.size() || list[size_t(i)] != item) return;
        T* last = list.back();
        list[size_t(i)] = last;
        last->*slot = i;
        list.pop_back();
        item->*slot = -1;
    }

    std::vector<UiGraphic*> _graphics;
    std::vector<UiGraphic*> _targets;
    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _overlays;
    int _inputHook = 0, _renderHook = 0;
};

}  // namespace Engine
