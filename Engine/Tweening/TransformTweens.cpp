/*
 * Turns each shortcut into a TweenSpec holding a motion kind, an accessor and up to four parameter
 * floats, and hands it to TweenModule::Create. The transform is neither read nor written here; the
 * module takes the start value later, when the tween starts. Make carries plain and blendable
 * changes, while MakeWithAux serves motions that need extra shape numbers in aux.
 */
#include "Engine/Tweening/TransformTweens.h"

#include "Engine/Tweening/TweenModule.h"

namespace Engine::Tweening {

namespace {
// Copies `width` floats out of `param`, so the array may be a local of the caller: 3 for vectors
// and angles, 4 for quaternions.
Tween Make(Transform& target, Accessor accessor, Motion kind, uint8_t width, const float* param, float duration,
           bool additive = false) {
    TweenSpec request;
    request.kind = kind;
    request.accessor = accessor;
    request.width = width;
    request.target = &target;
    request.duration = duration;
    request.additive = additive;
    for (int i = 0; i < width; ++i) request.param[i] = param[i];
    return TweenModule::Current().Create(std::move(request));
}
Tween Make3(Transform& target, Accessor accessor, Motion kind, Vec3 v, float duration, bool additive = false) {
    const float p[3] = {v.x, v.y, v.z};
    return Make(target, accessor, kind, 3, p, duration, additive);
}
// The x, y, z, w order has to match ToQuat in TweenModule.cpp, which rebuilds the quaternion from
// param.
Tween MakeQuat(Transform& target, Accessor accessor, Quat q, float duration) {
    const float p[4] = {q.x, q.y, q.z, q.w};
    return Make(target, accessor, Motion::Slerp, 4, p, duration);
}
// FullTurn keeps three separate angles, so 0 to 360 passes through the whole turn. As a
// quaternion, 360 degrees is the same rotation as 0 and the slerp would have nowhere to go.
Tween MakeRotate(Transform& target, Accessor accessor, Vec3 euler, float duration, RotateMode mode) {
    if (mode == RotateMode::FullTurn) return Make3(target, accessor, Motion::EulerTurn, euler, duration);
    return MakeQuat(target, accessor, Quat::FromEuler(euler), duration);
}
// What aux holds depends on the kind, and Evaluate reads it by position: Punch takes vibrato and
// elasticity, Shake takes vibrato, randomness and the fade flag, Jump takes height and hop count.
Tween MakeWithAux(Transform& target, Accessor accessor, Motion kind, Vec3 v, float duration, float a0, float a1,
                  float a2 = 0, bool planar = false) {
    TweenSpec request;
    request.kind = kind;
    request.accessor = accessor;
    request.width = 3;
    request.target = &target;
    request.duration = duration;
    request.param[0] = v.x;
    request.param[1] = v.y;
    request.param[2] = v.z;
    request.aux[0] = a0;
    request.aux[1] = a1;
    request.aux[2] = a2;
    request.planar = planar;
    return TweenModule::Current().Create(std::move(request));
}
}  // namespace

Tween Move(Transform& t, Vec3 to, float d) { return Make3(t, Accessor::Position, Motion::Lerp, to, d); }
Tween LocalMove(Transform& t, Vec3 to, float d) { return Make3(t, Accessor::LocalPosition, Motion::Lerp, to, d); }
Tween Scale(Transform& t, Vec3 to, float d) { return Make3(t, Accessor::LocalScale, Motion::Lerp, to, d); }
Tween Scale(Transform& t, float s, float d) { return Scale(t, Vec3{s, s, s}, d); }
Tween Rotate(Transform& t, Vec3 euler, float d, RotateMode mode) {
    return MakeRotate(t, Accessor::Rotation, euler, d, mode);
}
Tween Rotate(Transform& t, Quat to, float d) { return MakeQuat(t, Accessor::Rotation, to, d); }
Tween LocalRotate(Transform& t, Vec3 euler, float d, RotateMode mode) {
    return MakeRotate(t, Accessor::LocalRotation, euler, d, mode);
}
Tween LocalRotate(Transform& t, Quat to, float d) { return MakeQuat(t, Accessor::LocalRotation, to, d); }

Tween PunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return MakeWithAux(t, Accessor::LocalScale, Motion::Punch, punch, d, float(vibrato), elasticity);
}
Tween PunchPosition(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return MakeWithAux(t, Accessor::LocalPosition, Motion::Punch, punch, d, float(vibrato), elasticity);
}
// A zero z strength selects the planar shake. Directions spread over a sphere would lose their z
// part to the scaling and give shorter offsets in x and y.
Tween ShakePosition(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return MakeWithAux(t, Accessor::LocalPosition, Motion::Shake, strength, d, float(vibrato), randomness,
                       fadeOut ? 1.0f : 0.0f, strength.z == 0);
}
Tween ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakePosition(t, d, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
Tween Jump(Transform& t, Vec3 end, float power, int jumps, float d) {
    return MakeWithAux(t, Accessor::Position, Motion::Jump, end, d, power, float(jumps));
}
Tween LocalJump(Transform& t, Vec3 end, float power, int jumps, float d) {
    return MakeWithAux(t, Accessor::LocalPosition, Motion::Jump, end, d, power, float(jumps));
}

// With `additive` set the tween runs from zero to `by`, and an update adds just the change since
// the last one to what the property holds then. Moves by x 2 and x 3 running together therefore
// end 5 further on.
Tween BlendableMoveBy(Transform& t, Vec3 by, float d) {
    return Make3(t, Accessor::Position, Motion::Lerp, by, d, true);
}
Tween BlendableLocalMoveBy(Transform& t, Vec3 by, float d) {
    return Make3(t, Accessor::LocalPosition, Motion::Lerp, by, d, true);
}
Tween BlendableScaleBy(Transform& t, Vec3 by, float d) {
    return Make3(t, Accessor::LocalScale, Motion::Lerp, by, d, true);
}

}  // namespace Engine::Tweening
