/*
 * Builds hop tweens that carry a target to a landing point. Each build draws the landing point,
 * the hop height and the number of hops afresh, while the seconds come from the base class, which
 * caches them. A point given through SetEndPoint replaces the authored ones from then on.
 */
#include "Tarn/Animations/JumpAnimation.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn {

using Tarn::Utilities::TarnMath;

Tarn::Animations::TarnAnimation* JumpAnimation::SetEndPoint(Engine::Vec3 endPoint) {
    _endPoint = endPoint;
    _isCustomEndPoint = true;
    // The landing point is read only in CreateTween, so the tween has to be built again for the
    // new point to count.
    ReInit(false);
    return this;
}

Engine::Tweening::Tween JumpAnimation::CreateTween() {
    Engine::Vec3 end = _endPoint;
    if (!_isCustomEndPoint && isRandomnessSupported) end = TarnMath::RandomPointInsideBox(_endPoint, _endPoint2);
    // A fixed setting becomes a range with equal ends, so both modes go through the same draw:
    // power 3 gives (3, 3).
    const Engine::Vec2 powerRange = isRandomnessSupported ? _power : Engine::Vec2{power, power};
    const Engine::Vec2 stepsRange = isRandomnessSupported ? _steps : Engine::Vec2{float(steps), float(steps)};
    const float height = TarnMath::RandomFloat(powerRange);
    const int32_t jumps = TarnMath::RandomInt(stepsRange);
    Engine::Transform& target = *Target();
    const float seconds = CalculatedDuration();
    return _isLocal ? Engine::Tweening::LocalJump(target, end, height, jumps, seconds)
                    : Engine::Tweening::Jump(target, end, height, jumps, seconds);
}

void JumpAnimation::Reflect(Engine::TypeBuilder<JumpAnimation>& t) {
    t.Field("power", &JumpAnimation::power, "height of each hop in metres when randomness is off")
        .Field("_power", &JumpAnimation::_power, "range of the hop height in metres when randomness is on")
        .Field("steps", &JumpAnimation::steps, "number of hops when randomness is off")
        .Field("_steps", &JumpAnimation::_steps, "range of the number of hops when randomness is on")
        .Field("_endPoint", &JumpAnimation::_endPoint, "where the jump lands (local or world, by _isLocal); with randomness, one corner of the landing box")
        .Field("_endPoint2", &JumpAnimation::_endPoint2, "other corner of the landing box when randomness is on");
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::JumpAnimation, Tarn::Animations::TarnAnimation)
