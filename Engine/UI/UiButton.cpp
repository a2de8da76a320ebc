/*
 * Turns pointer callbacks into a button state, a tint on the target graphic and the onClick event.
 * The callbacks only set the hover and press flags; state() derives the state from them on demand,
 * and ApplyTint, run every frame, fades towards that state's colour.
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
[[maybe_unused]] const bool enumsRegistered = [] {
    RegisterEnum<ButtonTransition>({{"None", 0}, {"ColorTint", 1}});
    return true;
}();
}  // namespace

ENGINE_REGISTER(UiButton, Component)

void UiButton::Reflect(TypeBuilder<UiButton>& type) {
    type.Field("interactable", &UiButton::_interactable)
        .Field("transition", &UiButton::_transition)
        .Field("targetGraphic", &UiButton::_targetGraphic)
        .Field("normalColor", &UiButton::_normalColor)
        .Field("highlightedColor", &UiButton::_highlightedColor)
        .Field("pressedColor", &UiButton::_pressedColor)
        .Field("disabledColor", &UiButton::_disabledColor)
        .Field("fadeDuration", &UiButton::_fadeDuration)
        .Field("onClick", &UiButton::onClick);
}

UiGraphic* UiButton::targetGraphic() const { return _targetGraphic.Get(); }

void UiButton::SetTargetGraphic(UiGraphic* g) {
    _targetGraphic = g;
    // Remembers that a choice was made, so a null passed here stays null and ApplyTint doesn't
    // look for a graphic itself.
    _targetChosen = true;
    ApplyTint(true);
}

bool UiButton::IsInteractable() const { return _interactable && UiGroup::InteractableAt(sceneObject()); }

UiButton::State UiButton::state() const {
    if (!IsInteractable()) return State::Disabled;
    // A press dragged off the button shows as Normal and turns Pressed again on return, as the
    // press flag lasts until the up callback.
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
    // A duration of zero or less ends here, so the division below never sees it.
    if (instant || !_tintStarted || _fadeDuration <= 0) {
        _fadeFrom = _fadeTo = target;
        _fadeElapsed = _fadeDuration;
        _tintStarted = true;
        g->SetTint(target);
        return;
    }
    if (target != _fadeTo) {
        // A new fade starts from the tint now showing, so a change in mid-fade doesn't jump.
        _fadeFrom = g->tint();
        _fadeTo = target;
        _fadeElapsed = 0;
    }
    // Time is added before blending: with a duration of 0.1 and a frame of 0.02, the first frame
    // already shows a fifth of the change.
    _fadeElapsed += Time::RealDelta();
    g->SetTint(Color::Lerp(_fadeFrom, _fadeTo, _fadeElapsed / _fadeDuration));
}

void UiButton::OnCreated() { ApplyTint(true); }

void UiButton::OnDisabled() {
    // A disabled component receives no exit or up callback, so flags left set would still be there
    // when it is enabled again.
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
    if (e.button != 0 || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace Engine
