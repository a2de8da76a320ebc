/*
 * Tweens the object's scale to one of two authored values, as the pair of button events bound by
 * UIAnim calls Positive or Negative.
 */
#include "Tarn/UI/SizeUIAnim.h"

#include "Engine/Core/Register.h"
#include "Engine/Tweening/TransformTweens.h"

namespace Tarn::UI {

void SizeUIAnim::Reflect(Engine::TypeBuilder<SizeUIAnim>& t) {
    t.Field("from", &SizeUIAnim::from, "uniform scale returned to on release or exit (1 is the authored size)").Field("to", &SizeUIAnim::to, "uniform scale tweened to on press or hover").Field("_isRelative", &SizeUIAnim::_isRelative, "from and to are added to the scale at the start of each tween");
}

void SizeUIAnim::Positive() { ScaleTo(to); }

void SizeUIAnim::Negative() { ScaleTo(from); }

// With _isRelative set, from must undo to: starting at scale 1, to 0.5 and from -0.5 give 1.5,
// then 1 again.
void SizeUIAnim::ScaleTo(float scale) {
    Engine::Tweening::Scale(transform(), scale, Duration()).SetRelative(_isRelative);
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::SizeUIAnim, Tarn::UI::UIAnim)
