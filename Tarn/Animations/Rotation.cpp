/*
 * Starts a turn to authored Euler angles, in the parent's space or in world space. No rotate mode
 * is passed, so the turn goes the shortest way: from 0 to an absolute 270 it runs 90 degrees back.
 */
#include "Tarn/Animations/Rotation.h"

#include "Engine/Core/Transform.h"
#include "Engine/Tweening/TransformTweens.h"

namespace Utilities {

Engine::Tweening::Tween Rotation::Play(Engine::Transform& target) const {
    const Engine::Tweening::Tween t = isLocal ? Engine::Tweening::LocalRotate(target, to, duration)
                                              : Engine::Tweening::Rotate(target, to, duration);
    // With isRelative, a value of 30 from a start of 45 ends at 75.
    return t.SetEase(ease).SetRelative(isRelative);
}

void Rotation::Reflect(Engine::RecordBuilder<Rotation>& r) {
    r.Field("to", &Rotation::to, "end angles in degrees (an offset from the start when relative)")
        .Field("duration", &Rotation::duration, "seconds")
        .Field("ease", &Rotation::ease, "ease of the turn")
        .Field("isRelative", &Rotation::isRelative, "to is added to the start angles")
        .Field("isLocal", &Rotation::isLocal, "turn in the parent's space instead of world space");
}

}  // namespace Utilities
