#pragma once
#include "Engine/Content/AuthoredEvent.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Color.h"

namespace Engine {

template <class T>
class TypeBuilder;
class UiGraphic;

enum class ButtonTransition { None, ColorTint };

// A clickable UI element: raises onClick when clicked with the primary button while
// interactable (its own flag and the UI groups above). With the colour-tint transition its
// target graphic (by default the graphic on the same object) is tinted by state: normal,
// highlighted (pointer over it), pressed, disabled, fading over fadeDuration of real time.
class UiButton final : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    static void Reflect(TypeBuilder<UiButton>& type);

    bool interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool IsInteractable() const;
    State state() const;

    ButtonTransition transition() const { return _transition; }
    void SetTransition(ButtonTransition t) { _transition = t; }
    UiGraphic* targetGraphic() const;
    void SetTargetGraphic(UiGraphic* g);
    Color normalColor() const { return _normalColor; }
    Color highlightedColor() const { return _highlightedColor; }
    Color pressedColor() const { return _pressedColor; }
    Color disabledColor() const { return _disabledColor; }
    void SetNormalColor(Color c) { _normalColor = c; }
    void SetHighlightedColor(Color c) { _highlightedColor = c; }
    void SetPressedColor(Color c) { _pressedColor = c; }
    void SetDisabledColor(Color c) { _disabledColor = c; }
    float fadeDuration() const { return _fadeDuration; }
    void SetFadeDuration(float seconds) { _fadeDuration = seconds; }

    // Code subscribes to onClick.runtime; content authors its calls.
    AuthoredEvent onClick;

    void OnCreated() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    Color TargetTint() const;
    void ApplyTint(bool instant);

    bool _interactable = true;
    ButtonTransition _transition = ButtonTransition::ColorTint;
    Ptr<UiGraphic> _targetGraphic;
    Color _normalColor = Color::White();
    Color _highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float _fadeDuration = 0.1f;

    bool _hovered = false;
    bool _pressed = false;
    Color _fadeFrom = Color::White();
    Color _fadeTo = Color::White();
    float _fadeElapsed = 0;
    bool _tintStarted = false;
    bool _targetChosen = false;  // set in code: no default lookup
};

}  // namespace Engine
