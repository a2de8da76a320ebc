/*
 * Builds a world-space move tween from the stored settings; as relative is the default, a target
 * at x 2 with to.x 3 ends at 5.
 */
#include "Tarn/Animations/Move.h"

#include "Engine/Core/Transform.h"
#include "Engine/Tweening/TransformTweens.h"

namespace Utilities {

Engine::Tweening::Tween Move::Play(Engine::Transform& target) const {
    return Engine::Tweening::Move(target, to, duration).SetEase(ease).SetRelative(isRelative);
}

void Move::Reflect(Engine::RecordBuilder<Move>& r) {
    r.Field("to", &Move::to).Field("duration", &Move::duration).Field("ease", &Move::ease).Field("isRelative", &Move::isRelative);
}

}  // namespace Utilities
