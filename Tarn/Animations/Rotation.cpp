/*
 * Builds a rotation tween from the stored settings, picking local or world space first and then
 * applying ease and relative mode alike to either.
 */
#include "Tarn/Animations/Rotation.h"

#include "Engine/Core/Transform.h"
#include "Engine/Tweening/TransformTweens.h"

namespace Utilities {

Engine::Tweening::Tween Rotation::Play(Engine::Transform& target) const {
    // No mode is passed, so the shortest way holds: from 0 to 350 turns 10 degrees back.
    const Engine::Tweening::Tween t = isLocal ? Engine::Tweening::LocalRotate(target, to, duration)
                                              : Engine::Tweening::Rotate(target, to, duration);
    return t.SetEase(ease).SetRelative(isRelative);
}

void Rotation::Reflect(Engine::RecordBuilder<Rotation>& r) {
    r.Field("to", &Rotation::to)
        .Field("duration", &Rotation::duration)
        .Field("ease", &Rotation::ease)
        .Field("isRelative", &Rotation::isRelative)
        .Field("isLocal", &Rotation::isLocal);
}

}  // namespace Utilities
