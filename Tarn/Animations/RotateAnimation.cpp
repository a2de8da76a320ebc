/*
 * Works out end angles in degrees and turns the target to them, in local or world space. The
 * angles are cached, and CreateTween drops them before each build unless SetEndPoint has marked
 * them as custom.
 */
#include "Tarn/Animations/RotateAnimation.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn::Animations {

Engine::Vec3 RotateAnimation::CalculatedDestination() {
    if (!_calculatedDestination) {
        // The end value is drawn in every mode.
        Engine::Vec3 destination = Tarn::Common::AxisVector(_axis) * CalculatedTo();
        // Later lines win: the axis turn is the fallback, the end point replaces it, and
        // randomness replaces both, even with end-point mode off. With both flags off, axis Z and
        // an end value of 90 give (0, 0, 90).
        if (isEndPointMode) destination = _endPoint;
        if (isRandomnessSupported) destination = Tarn::Utilities::TarnMath::RandomPointInsideBox(_endPoint, _endPoint2);
        _calculatedDestination = destination;
    }
    return *_calculatedDestination;
}

TarnAnimation* RotateAnimation::SetEndPoint(Engine::Vec3 endPoint) {
    _calculatedDestination = endPoint;
    isEndPointMode = true;
    _isCustomDestination = true;
    return this;
}

Engine::Tweening::Tween RotateAnimation::CreateTween() {
    if (!_isCustomDestination) _calculatedDestination.reset();
    Engine::Transform& target = *Target();
    const Engine::Vec3 destination = CalculatedDestination();
    const float seconds = CalculatedDuration();
    // A full turn keeps large angles as given: from 0 to 270 the target turns 270 degrees forward,
    // where the shortest way would be 90 back.
    constexpr auto mode = Engine::Tweening::RotateMode::FullTurn;
    return _isLocal ? Engine::Tweening::LocalRotate(target, destination, seconds, mode)
                    : Engine::Tweening::Rotate(target, destination, seconds, mode);
}

void RotateAnimation::Reflect(Engine::TypeBuilder<RotateAnimation>& t) {
    t.Field("_axis", &RotateAnimation::_axis, "axis turned about by the end value (degrees) when end-point mode and randomness are off")
        .Field("_endPoint", &RotateAnimation::_endPoint, "end angles in degrees in end-point mode; with randomness, one corner of the angle box")
        .Field("_endPoint2", &RotateAnimation::_endPoint2, "other corner of the angle box; with randomness on the angles come from this box in every mode")
        .Field("isEndPointMode", &RotateAnimation::isEndPointMode, "turn to the angles in _endPoint; off: turn about _axis by the end value");
}

}  // namespace Tarn::Animations

ENGINE_REGISTER(Tarn::Animations::RotateAnimation, Tarn::Animations::TarnAnimation)
