/*
 * Builds scale bounces and puts the component's own object back to its remembered resting scale
 * before each one. That scale is read once and kept, so a build in the middle of a bounce cannot
 * take a swollen size for the rest.
 */
#include "Tarn/Animations/PunchAnimation.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Tarn/Animations/TweenSugar.h"

namespace Tarn {

Engine::Vec3 PunchAnimation::OriginalScale() {
    if (!_originalScale) _originalScale = transform().localScale();
    return *_originalScale;
}

Engine::Tweening::Tween PunchAnimation::CreateTween() {
    // The kill comes before the reset, because a live punch would write over the restored scale.
    if (_lastPunch.IsActive()) _lastPunch.Kill(false);
    transform().SetLocalScale(OriginalScale());
    if (_isPunchUI) {
        _lastPunch = Tarn::Utilities::TweenSugar::PunchUI(*Target());
    } else {
        const float a = CalculatedTo();
        _lastPunch = Engine::Tweening::PunchScale(*Target(), {a, a, a}, CalculatedDuration(), _vibratio, _elasity);
    }
    return _lastPunch;
}

void PunchAnimation::Reflect(Engine::TypeBuilder<PunchAnimation>& t) {
    t.Field("_isPunchUI", &PunchAnimation::_isPunchUI, "use the standard UI bounce instead of _vibratio and _elasity")
        .Field("_vibratio", &PunchAnimation::_vibratio, "number of swings of the bounce")
        .Field("_elasity", &PunchAnimation::_elasity, "how far the swings go back past the start (0 to 1)");
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::PunchAnimation, Tarn::Animations::TarnAnimation)
