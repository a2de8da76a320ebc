#pragma once
#include "Engine/Math/Vec3.h"

namespace Engine {

// Unit quaternion. Euler angles are in degrees and applied Z, then X, then Y (Y up, +Z forward).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat FromEuler(Vec3 degrees);
    static Quat FromEuler(float x, float y, float z) { return FromEuler(Vec3{x, y, z}); }
    static Quat FromAxisAngle(Vec3 axis, float degrees);
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    // A zero forward gives the identity.
    static Quat Looking(Vec3 forward, Vec3 up = Vec3::Up());
    // Shortest rotation taking direction `from` onto direction `to`.
    static Quat Between(Vec3 from, Vec3 to);
    // Rotates from towards to by at most maxDegrees, never past it.
    static Quat RotateToward(Quat from, Quat to, float maxDegrees);
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat SlerpUnclamped(Quat a, Quat b, float t);
    static Quat Lerp(Quat a, Quat b, float t);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quat a, Quat b);
    static Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }

    // Euler angles in degrees, each in [0, 360).
    Vec3 Euler() const;
    Quat Normalized() const;

    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const {
        // v + 2w(q×v) + 2q×(q×v)
        Vec3 q{x, y, z};
        Vec3 t = Vec3::Cross(q, v) * 2.0f;
        return v + t * w + Vec3::Cross(q, t);
    }
    constexpr bool operator==(const Quat&) const = default;
};

}  // namespace Engine
