/*
 * Turns the authored destination, duration and ease into one world-space move tween and hands it
 * to the caller. Playing changes nothing in the preset, so one instance can serve several targets.
 */
#include "Tarn/Animations/Move.h"

#include "Engine/Core/Transform.h"
#include "Engine/Tweening/TransformTweens.h"

namespace Utilities {

Engine::Tweening::Tween Move::Play(Engine::Transform& target) const {
    return Engine::Tweening::Move(target, to, duration).SetEase(ease).SetRelative(isRelative);
}

void Move::Reflect(Engine::RecordBuilder<Move>& r) {
    r.Field("to", &Move::to, "destination in world space, metres (an offset from the start when relative)").Field("duration", &Move::duration, "seconds").Field("ease", &Move::ease, "ease of the move").Field("isRelative", &Move::isRelative, "to is an offset from the start position");
}

}  // namespace Utilities
