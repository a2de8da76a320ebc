/*
 * Works out a destination and tweens the target's position to it, in local or world space.
 * CalculatedDestination caches its result, and CreateTween clears that cache before each build
 * unless SetEndPoint has supplied the point.
 */
#include "Tarn/Animations/MovementAnimation.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn::Animations {

Engine::Vec3 MovementAnimation::CalculatedDestination() {
    if (!_calculatedDestination) {
        // The axis form scales a unit axis by the end value: axis Y with an end value of 5 gives
        // (0, 5, 0).
        if (isEndPointModee)
            _calculatedDestination = isRandomnessSupported
                                         ? Tarn::Utilities::TarnMath::RandomPointInsideBox(_endPoint, _endPoint2)
                                         : _endPoint;
        else
            _calculatedDestination = Tarn::Common::AxisVector(_axis) * CalculatedTo();
    }
    return *_calculatedDestination;
}

TarnAnimation* MovementAnimation::SetEndPoint(Engine::Vec3 endPoint) {
    // Writes straight into the cache and marks it as custom, so later builds keep it, even with
    // randomness on. Nothing is rebuilt here: the point counts from the next CreateTween, which
    // Play with an end point triggers right after this call.
    _calculatedDestination = endPoint;
    isEndPointModee = true;
    _isCustomDestination = true;
    return this;
}

Engine::Tweening::Tween MovementAnimation::CreateTween() {
    if (!_isCustomDestination) _calculatedDestination.reset();
    Engine::Transform& target = *Target();
    const Engine::Vec3 destination = CalculatedDestination();
    const float seconds = CalculatedDuration();
    return _isLocal ? Engine::Tweening::LocalMove(target, destination, seconds)
                    : Engine::Tweening::Move(target, destination, seconds);
}

void MovementAnimation::OnBeforeFirstPlayAndInit() {
    if (!_isHalf) return;
    const Engine::Vec3 destination = CalculatedDestination();
    // With a destination of (4, 0, 0), a target standing at x 10 is put at x 6 at once, without a
    // tween.
    MoveTargetBy(-destination);
    _calculatedDestination = destination * 2.0f;
    SetCalculatedDuration(CalculatedDuration() * 2.0f);
}

void MovementAnimation::MoveTargetBy(Engine::Vec3 delta) {
    Engine::Transform& target = *Target();
    // The shift uses the same space as the tween in CreateTween; under a turned or scaled parent
    // the two spaces would give different offsets.
    if (_isLocal)
        target.SetLocalPosition(target.localPosition() + delta);
    else
        target.SetPosition(target.position() + delta);
}

void MovementAnimation::Reflect(Engine::TypeBuilder<MovementAnimation>& t) {
    t.Field("_axis", &MovementAnimation::_axis, "axis the target travels along by the end value when end-point mode is off")
        .Field("_endPoint", &MovementAnimation::_endPoint, "destination in end-point mode (local or world, by _isLocal); with randomness, one corner of the destination box")
        .Field("_endPoint2", &MovementAnimation::_endPoint2, "other corner of the destination box when randomness is on")
        .Field("_isHalf", &MovementAnimation::_isHalf, "start half-way: step back by the destination first, then travel twice as far for twice the time")
        .Field("_recalculateEveryLoop", &MovementAnimation::_recalculateEveryLoop, "has no effect: the destination is drawn again on every play anyway")
        .Field("isEndPointModee", &MovementAnimation::isEndPointModee, "move to _endPoint; off: move along _axis by the end value");
}

}  // namespace Tarn::Animations

ENGINE_REGISTER(Tarn::Animations::MovementAnimation, Tarn::Animations::TarnAnimation)
