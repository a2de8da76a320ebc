#pragma once
#include <vector>

#include "Engine/Core/Application.h"

namespace Engine {

class Canvas;
class UiGraphic;
class UiRect;

// The UI canvas module of an application: the live canvases, graphics and layout rectangles,
// and the per-frame layout step (overlay canvases follow the screen; rectangles moved through
// their transforms take the move into their anchored position).
class UiSystem : public EngineModule {
public:
    UiSystem();
    ~UiSystem() override;
    static UiSystem& Get();
    // Null when no UI has come alive in this application.
    static UiSystem* Find();

    // Enabled graphics on active objects (unordered).
    const std::vector<UiGraphic*>& graphics() const { return _graphics; }
    const std::vector<Canvas*>& canvases() const { return _canvases; }

    // Places overlay canvases for the current screen and folds transform moves into the
    // rectangles' anchored positions. Runs after input and before drawing.
    void Refresh();

private:
    friend class Canvas;
    friend class UiGraphic;
    friend class UiRect;
    template <class T>
    static void Insert(std::vector<T*>& list, T* item, int& slot);
    template <class T>
    static void Erase(std::vector<T*>& list, T* item, int& slot);

    std::vector<UiGraphic*> _graphics;
    std::vector<Canvas*> _canvases;
    std::vector<UiRect*> _rects;
    int _inputHook = 0, _renderHook = 0;
};

}  // namespace Engine
