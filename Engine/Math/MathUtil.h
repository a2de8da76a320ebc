#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Math/Color.h"
#include "Engine/Math/Quat.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"

namespace Engine::Math {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

template <class T>
constexpr T Clamp(T v, T lo, T hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// Moves current towards target by at most maxDelta.
inline float Approach(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Wraps t into [0, length).
inline float Repeat(float t, float length) {
    if (length == 0) return 0;
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Bounces t back and forth between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    return length - std::fabs(t - length);
}
// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
// Equal within a tolerance scaled to the magnitude of the values.
inline bool NearlyEqual(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::epsilon() * 8);
}
inline bool NearlyEqual(Vec3 a, Vec3 b) { return Vec3::SqrDistance(a, b) < 1e-10f; }
// Shortest difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float Angle(Vec3 a, Vec3 b) { return Vec3::Angle(a, b); }

// A critically damped follow of target; velocity is the caller's state between calls.
// A smoothing time of 0 or less acts as a very short positive time.
float DampTowards(float current, float target, float& velocity, float smoothTime,
                  float maxSpeed, float deltaTime);
float DampTowards(float current, float target, float& velocity, float smoothTime,
                  float maxSpeed = Infinity);
Vec3 DampTowards(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vec3 DampTowards(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime,
                 float maxSpeed = Infinity);

}  // namespace Engine::Math
