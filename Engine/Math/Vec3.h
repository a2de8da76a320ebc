/*
 * Three-float vector arithmetic with the axis convention the rotations rely on: +X right, +Y up,
 * +Z forward. Operators and helpers work per component and return new values, apart from the
 * compound assignments and the writable index. Normalized reports a direction too short to use as
 * an exact zero, which callers can test with == Zero() before they go on.
 */
#pragma once
#include <cmath>

#include "Engine/Math/Vec2.h"

namespace Engine {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 never turns into a Vec3 unnoticed; its y stays y, which is not the
    // inverse of XZ().
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // Exact, without tolerance. Testing against Zero() after Normalized is still reliable, because
    // the short case returns that very value.
    constexpr bool operator==(const Vec3&) const = default;
    // 0 is x, 1 is y and any other index is z; nothing is range checked.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vec2 XY() const { return {x, y}; }
    // Drops the height: the world z ends up in the y of the result.
    constexpr Vec2 XZ() const { return {x, z}; }

    // Enough for comparing lengths against a squared limit, without the square root.
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SqrLength()); }
    // Vectors shorter than 1e-5 normalise to zero, so callers never divide by a tiny length.
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-5f ? *this / l : Zero();
    }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments negates the result. Cross(Right, Up) is Forward and
    // Cross(Up, Forward) is Right. Parallel or zero inputs give zero, and the length grows with
    // both inputs, so normalise it before using it as a direction.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr float SqrDistance(Vec3 a, Vec3 b) { return (a - b).SqrLength(); }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works per component, so the result can be a corner that is neither input: (1, 5, 0) and (2,
    // 3, 4) give (1, 3, 0). Folding Min and Max over a set of points yields its bounding box.
    static constexpr Vec3 Min(Vec3 a, Vec3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vec3 Max(Vec3 a, Vec3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        // Clamping t first keeps the result between a and b; t = -0.5 gives a.
        return LerpUnclamped(a, b, t < 0 ? 0 : (t > 1 ? 1 : t));
    }
    // Unsigned angle in degrees between two directions.
    static float Angle(Vec3 a, Vec3 b);
    // Signed angle in degrees from a to b around axis.
    static float SignedAngle(Vec3 a, Vec3 b, Vec3 axis);
    static Vec3 Project(Vec3 v, Vec3 onNormal);
    static Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
    static Vec3 Reflect(Vec3 v, Vec3 normal);
    // Moves current towards target by at most maxDelta, never past it.
    static Vec3 Approach(Vec3 current, Vec3 target, float maxDelta);
    static Vec3 ClampLength(Vec3 v, float maxLength);
};

// Lets the scalar stand on the left as well.
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

}  // namespace Engine
