#pragma once
// Tween shortcuts for transforms. Each tween's target is the transform, so it dies with its
// scene object. Positions are world positions unless the name says local; scale is local.
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quat.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Tweening/Tween.h"

namespace Engine::Tweening {

Tween Move(Transform& target, Vec3 to, float duration);
Tween LocalMove(Transform& target, Vec3 to, float duration);
Tween Scale(Transform& target, Vec3 to, float duration);
Tween Scale(Transform& target, float uniform, float duration);
// Euler angles in degrees (the engine's order); FullTurn interpolates the angles themselves.
Tween Rotate(Transform& target, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween Rotate(Transform& target, Quat to, float duration);
Tween LocalRotate(Transform& target, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& target, Quat to, float duration);

// See Tweening::Punch: the local scale or local position swings around its start.
Tween PunchScale(Transform& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(Transform& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// See Tweening::Shake: the local position shakes around its start.
Tween ShakePosition(Transform& target, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakePosition(Transform& target, float duration, float strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
// Moves to `end` while hopping `jumps` arcs of height `power` (world up, or the parent's up).
Tween Jump(Transform& target, Vec3 end, float power, int jumps, float duration);
Tween LocalJump(Transform& target, Vec3 end, float power, int jumps, float duration);

// Blendable relative moves: several at once all add their full change.
Tween BlendableMoveBy(Transform& target, Vec3 by, float duration);
Tween BlendableLocalMoveBy(Transform& target, Vec3 by, float duration);
Tween BlendableScaleBy(Transform& target, Vec3 by, float duration);

}  // namespace Engine::Tweening
