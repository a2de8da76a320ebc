#pragma once
#include "Engine/Content/AuthoredEvent.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::UI {

// A UI element that raises its own events for the pointer over it: the authored Clicked, and
// PointerDown, PointerUp, MouseEnter, MouseExit for code. While not interactive it raises
// nothing at all, and its graphics are dimmed to _disabledAlpha.
class TarnButton : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<TarnButton>& t);

    Engine::AuthoredEvent Clicked;

protected:
    float _disabledAlpha = 0.7f;
    // The press itself is the click; the release-click is then ignored.
    bool _clickIsPointerDown = false;

public:
    Engine::Event<> PointerDown;
    Engine::Event<> PointerUp;
    Engine::Event<> MouseEnter;
    Engine::Event<> MouseExit;

    bool needShowAdvancedProperties = false;

    bool IsInteractive() const { return _isInteractive; }
    // A change fades every active graphic of the button's subtree to 1 or _disabledAlpha at once;
    // writing the current value again changes nothing.
    void SetIsInteractive(bool value);
    void SetPointerDownAsClick() { _clickIsPointerDown = true; }

    void OnPointerDown(const Engine::PointerEvent& e) override;
    void OnPointerUp(const Engine::PointerEvent& e) override;
    void OnPointerClick(const Engine::PointerEvent& e) override;
    void OnPointerEnter(const Engine::PointerEvent& e) override;
    void OnPointerExit(const Engine::PointerEvent& e) override;

private:
    // Editor command: flips whether the advanced properties show.
    void SetModeToNumeric() { needShowAdvancedProperties = !needShowAdvancedProperties; }

    bool _isInteractive = true;
};

}  // namespace Tarn::UI
