/*
 * Turns the engine's pointer callbacks into the button's own events, which subclasses and
 * animations subscribe to. Clicked comes from either the press or the click callback, as
 * _clickIsPointerDown decides, so one tap does not invoke it from both.
 */
#include "Tarn/UI/TarnButton.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tweening/ComponentTweens.h"
#include "Engine/UI/UiGraphic.h"

namespace Tarn::UI {

void TarnButton::Reflect(Engine::TypeBuilder<TarnButton>& t) {
    t.Field("Clicked", &TarnButton::Clicked, "calls made on a click")
        .Field("_disabledAlpha", &TarnButton::_disabledAlpha, "alpha of the graphics while not interactive")
        .Field("_clickIsPointerDown", &TarnButton::_clickIsPointerDown, "the press is the click (the release is ignored)")
        .Field("needShowAdvancedProperties", &TarnButton::needShowAdvancedProperties, "authoring display only")
        .Field("_isInteractive", &TarnButton::_isInteractive, "the button reacts at all")
        .Method("SetPointerDownAsClick", &TarnButton::SetPointerDownAsClick)
        .Method("SetModeToNumeric", &TarnButton::SetModeToNumeric);
}

void TarnButton::SetIsInteractive(bool value) {
    if (value == _isInteractive) return;
    const float alpha = value ? 1.0f : _disabledAlpha;
    // The fade has duration 0 and an absolute target: switching on writes alpha 1, not a
    // remembered value. Graphics that are inactive now are skipped and keep their alpha.
    for (Engine::UiGraphic* graphic : FindAllInChildren<Engine::UiGraphic>())
        if (graphic->IsActiveAndEnabled()) Engine::Tweening::Fade(*graphic, alpha, 0);
    _isInteractive = value;
}

void TarnButton::OnPointerDown(const Engine::PointerEvent&) {
    if (!_isInteractive) return;
    // PointerDown goes first, so its handlers run before those of Clicked. Interactivity is tested
    // once, before both: a PointerDown handler that switches the button off does not hold back
    // this Clicked.
    PointerDown.Raise();
    if (_clickIsPointerDown) Clicked.Invoke();
}

void TarnButton::OnPointerUp(const Engine::PointerEvent&) {
    if (!_isInteractive) return;
    PointerUp.Raise();
}

void TarnButton::OnPointerClick(const Engine::PointerEvent&) {
    if (!_isInteractive || _clickIsPointerDown) return;
    Clicked.Invoke();
}

void TarnButton::OnPointerEnter(const Engine::PointerEvent&) {
    if (!_isInteractive) return;
    MouseEnter.Raise();
}

void TarnButton::OnPointerExit(const Engine::PointerEvent&) {
    if (!_isInteractive) return;
    MouseExit.Raise();
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::TarnButton, Engine::Component)
