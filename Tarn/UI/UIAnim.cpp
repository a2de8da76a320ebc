/*
 * Binds a TarnButton's events to the Positive and Negative of a subclass: press and release for
 * Click, enter and exit for Hover.
 */
#include "Tarn/UI/UIAnim.h"

#include <algorithm>

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Tarn/UI/TarnButton.h"

namespace Tarn::UI {

void UIAnim::Reflect(Engine::TypeBuilder<UIAnim>& t) {
    Engine::RegisterEnum<UIEvent>({{"Click", 0}, {"Hover", 1}});
    t.Field("eventType", &UIAnim::eventType, "Click plays on press and back on release; Hover on pointer enter and back on exit").Field("duration", &UIAnim::duration, "seconds of each tween; negative counts as 0");
}

// With 0.0f as the first argument, a NaN duration gives 0 too, because the comparison is false.
float UIAnim::Duration() const { return std::max(0.0f, duration); }

void UIAnim::OnEnabled() {
    // A value outside the two enumerators binds nothing and needs no button.
    if (!IsButtonRequired()) return;
    TarnButton* button = Get<TarnButton>();
    // Thrown before anything is subscribed, so a failed enable adds no binding.
    if (!button)
        throw Engine::NullHandleError(Type().fullName() + " on " + sceneObject().name() +
                                      " needs a Tarn.UI.TarnButton on its object.");
    if (eventType == UIEvent::Click) {
        button->PointerDown.Add(this, &UIAnim::Positive);
        button->PointerUp.Add(this, &UIAnim::Negative);
    } else {
        button->MouseEnter.Add(this, &UIAnim::Positive);
        button->MouseExit.Add(this, &UIAnim::Negative);
    }
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::UIAnim, Engine::Component)
