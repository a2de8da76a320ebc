/*
 * Scales the object through one shared tween helper for both directions.
 */
#include "Tarn/UI/SizeUIAnim.h"

#include "Engine/Core/Register.h"
#include "Engine/Tweening/TransformTweens.h"

namespace Tarn::UI {

void SizeUIAnim::Reflect(Engine::TypeBuilder<SizeUIAnim>& t) {
    t.Field("from", &SizeUIAnim::from).Field("to", &SizeUIAnim::to).Field("_isRelative", &SizeUIAnim::_isRelative);
}

void SizeUIAnim::Positive() { ScaleTo(to); }

void SizeUIAnim::Negative() { ScaleTo(from); }

void SizeUIAnim::ScaleTo(float scale) {
    // When relative, `from` must cancel `to`: with -0.1 and 0.1, a scale of 1 goes to 0.9 and back
    // to 1.
    Engine::Tweening::Scale(transform(), scale, Duration()).SetRelative(_isRelative);
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::SizeUIAnim, Tarn::UI::UIAnim)
