/*
 * Implements the longer vector helpers, hex colour parsing and the smoothed follow functions. The
 * vector helpers guard their divisions against zero lengths. DampTowards advances a critically
 * damped spring by one step, with its velocity carried by the caller from call to call; the
 * overloads without a time step pass Time::Delta().
 */
#include "Engine/Math/MathUtil.h"

#include <cctype>
#include <cstdlib>

#include "Engine/Core/Time.h"

namespace Engine {

float Vec3::Angle(Vec3 a, Vec3 b) {
    float denom = std::sqrt(a.SqrLength() * b.SqrLength());
    // A zero-length vector has no direction, so the angle is reported as 0.
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    float c = Math::Clamp(Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(c) * Math::Rad2Deg;
}

float Vec3::SignedAngle(Vec3 a, Vec3 b, Vec3 axis) {
    float angle = Angle(a, b);
    // Positive when the turn from a to b is counterclockwise about axis: x to y about +z gives 90,
    // y to x gives -90.
    return Dot(axis, Cross(a, b)) < 0 ? -angle : angle;
}

Vec3 Vec3::Project(Vec3 v, Vec3 onNormal) {
    float sq = onNormal.SqrLength();
    if (sq < 1e-15f) return Zero();
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) is 6
    // / 4 = 1.5 times it, or (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
}

Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }

// Expects a unit normal: (1, -1, 0) against (0, 1, 0) becomes (1, 1, 0).
Vec3 Vec3::Reflect(Vec3 v, Vec3 normal) { return v - normal * (2.0f * Dot(v, normal)); }

Vec3 Vec3::Approach(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float sq = d.SqrLength();
    // The sign test is needed because squaring hides it; a negative maxDelta moves away from the
    // target. The zero test also protects the division below.
    if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
    return current + d / std::sqrt(sq) * maxDelta;
}

Vec3 Vec3::ClampLength(Vec3 v, float maxLength) {
    float sq = v.SqrLength();
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

bool Color::FromHex(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" is about (1, 0.502, 0,
    // 1).
    unsigned v[4] = {0, 0, 0, 255};
    int n = 0;
    // All characters and the length are checked before out is written, so a failure leaves it
    // unchanged.
    for (; text[n]; ++n)
        if (!std::isxdigit(static_cast<unsigned char>(text[n]))) return false;
    if (n != 6 && n != 8) return false;
    for (int i = 0; i < n / 2; ++i) {
        char buf[3] = {text[i * 2], text[i * 2 + 1], 0};
        v[i] = static_cast<unsigned>(std::strtoul(buf, nullptr, 16));
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

namespace Math {

float DampTowards(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                  float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits the distance the spring acts on, which limits its speed; target is then shifted to
    // match, and the real one is kept for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = deltaTime > 0 ? (result - originalTarget) / deltaTime : 0;
    }
    return result;
}

float DampTowards(float current, float target, float& velocity, float smoothTime, float maxSpeed) {
    return DampTowards(current, target, velocity, smoothTime, maxSpeed, Time::Delta());
}

Vec3 DampTowards(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    Vec3 originalTarget = target;
    // Limits the length of the whole vector, not each component, so the direction is preserved.
    change = Vec3::ClampLength(change, maxSpeed * smoothTime);
    target = current - change;
    Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    Vec3 result = target + (change + temp) * exp;
    // A positive dot product means the result lies beyond the target in the direction of travel.
    if (Vec3::Dot(originalTarget - current, result - originalTarget) > 0) {
        result = originalTarget;
        velocity = deltaTime > 0 ? (result - originalTarget) / deltaTime : Vec3::Zero();
    }
    return result;
}

Vec3 DampTowards(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed) {
    return DampTowards(current, target, velocity, smoothTime, maxSpeed, Time::Delta());
}

}  // namespace Math
}  // namespace Engine
