/*
 * Turns pointer callbacks into a button state, a tint and a click. The callbacks only set the
 * hovered and pressed flags; state() combines them with interactability each time it is asked, and
 * ApplyTint, run each frame, moves the target graphic towards that state's colour. Setters for
 * colours and flags therefore need no refresh of their own: the next frame picks the change up.
 */
#include "Engine/UI/UiButton.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/UI/PointerEvent.h"
#include "Engine/UI/UiGraphic.h"
#include "Engine/UI/UiGroup.h"

namespace Engine {

namespace {
// The constant exists only so that the lambda runs during static initialisation. The numbers must
// match the enum's values.
[[maybe_unused]] const bool enumsRegistered = [] {
    RegisterEnum<ButtonTransition>({{"None", 0}, {"ColorTint", 1}});
    return true;
}();
}  // namespace

ENGINE_REGISTER(UiButton, Component)

void UiButton::Reflect(TypeBuilder<UiButton>& type) {
    type.Field("interactable", &UiButton::_interactable,
               "off: clicks do nothing and, with ColorTint, the target shows disabledColor (so does an off UI group "
               "above)")
        .Field("transition", &UiButton::_transition,
               "ColorTint tints the target graphic by state; None leaves its colour alone")
        .Field("targetGraphic", &UiButton::_targetGraphic,
               "the graphic tinted by state; unset: the graphic on the button's own object")
        .Field("normalColor", &UiButton::_normalColor,
               "tint when neither hovered nor pressed, multiplied over the graphic's own colour; white leaves it")
        .Field("highlightedColor", &UiButton::_highlightedColor, "tint while the pointer is over the button")
        .Field("pressedColor", &UiButton::_pressedColor,
               "tint while the primary button or finger is held down on it and still over it")
        .Field("disabledColor", &UiButton::_disabledColor, "tint while the button is not interactable")
        .Field("fadeDuration", &UiButton::_fadeDuration,
               "seconds of real time a tint change takes (game pause does not stop it); 0 or less changes at once")
        .Field("onClick", &UiButton::onClick,
               "calls made on a click (press and release on it) with the primary button, while interactable");
}

UiGraphic* UiButton::targetGraphic() const { return _targetGraphic.Get(); }

void UiButton::SetTargetGraphic(UiGraphic* g) {
    _targetGraphic = g;
    // Passing null also counts as a choice: the default lookup stays off and no graphic is tinted.
    _targetChosen = true;
    ApplyTint(true);
}

bool UiButton::IsInteractable() const { return _interactable && UiGroup::InteractableAt(sceneObject()); }

UiButton::State UiButton::state() const {
    if (!IsInteractable()) return State::Disabled;
    // Both flags are needed: sliding off while holding shows the normal colour, and sliding back
    // on shows the pressed one again.
    if (_pressed && _hovered) return State::Pressed;
    if (_hovered) return State::Highlighted;
    return State::Normal;
}

Color UiButton::TargetTint() const {
    switch (state()) {
        case State::Disabled: return _disabledColor;
        case State::Pressed: return _pressedColor;
        case State::Highlighted: return _highlightedColor;
        case State::Normal: break;
    }
    return _normalColor;
}

void UiButton::ApplyTint(bool instant) {
    if (!_targetGraphic && !_targetChosen) _targetGraphic = Get<UiGraphic>();  // added after the button
    UiGraphic* g = _targetGraphic.Get();
    if (!g || _transition != ButtonTransition::ColorTint) return;
    Color target = TargetTint();
    // The first tint is applied at once, as there is no earlier one to fade from. This branch also
    // keeps a zero duration away from the division below.
    if (instant || !_tintStarted || _fadeDuration <= 0) {
        _fadeFrom = _fadeTo = target;
        _fadeElapsed = _fadeDuration;
        _tintStarted = true;
        g->SetTint(target);
        return;
    }
    if (target != _fadeTo) {
        // Starting from the tint now shown lets a state change in the middle of a fade continue
        // without a jump.
        _fadeFrom = g->tint();
        _fadeTo = target;
        _fadeElapsed = 0;
    }
    // The frame that starts a fade already counts: with a duration of 0.1 s and a 0.025 s frame,
    // the first step goes a quarter of the way.
    _fadeElapsed += Time::RealDelta();
    g->SetTint(Color::Lerp(_fadeFrom, _fadeTo, _fadeElapsed / _fadeDuration));
}

void UiButton::OnCreated() { ApplyTint(true); }

void UiButton::OnDisabled() {
    // The pointer system skips disabled components, so the exit or up that would clear these flags
    // won't arrive.
    _hovered = _pressed = false;
    ApplyTint(true);
}

void UiButton::OnFrame() { ApplyTint(false); }

void UiButton::OnPointerEnter(const PointerEvent&) { _hovered = true; }
void UiButton::OnPointerExit(const PointerEvent&) { _hovered = false; }

void UiButton::OnPointerDown(const PointerEvent& e) {
    if (e.button == 0) _pressed = true;
}

void UiButton::OnPointerUp(const PointerEvent& e) {
    if (e.button == 0) _pressed = false;
}

void UiButton::OnPointerClick(const PointerEvent& e) {
    // Clicks are delivered whether or not the button is interactable, so that is checked here.
    if (e.button != 0 || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace Engine
