/*
 * Builds quaternions from axes, Euler angles and directions, reads Euler angles back and blends
 * between rotations. FromEuler multiplies three FromAxisAngle turns and Euler unpacks the matrix
 * of that same product, so the axis order has to change in both or neither. Looking builds three
 * perpendicular axes and hands them to FromMatrixColumns, while RotateToward measures with Angle
 * and then steps with SlerpUnclamped. A zero axis or direction gives the identity instead of a
 * division by zero.
 */
#include "Engine/Math/Quat.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

// Maps an angle into [0, 360): -90 becomes 270 and 725 becomes 5.
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which is outside the
    // range.
    if (r >= 360.0f) r -= 360.0f;
    // Values a hair below zero would print as 359.99998; snap them.
    if (360.0f - r < 1e-4f) r = 0;
    return r;
}

Quat FromMatrixColumns(Vec3 c0, Vec3 c1, Vec3 c2) {
    // Column vectors are the rotated basis axes.
    float m00 = c0.x, m01 = c1.x, m02 = c2.x;
    float m10 = c0.y, m11 = c1.y, m12 = c2.y;
    float m20 = c0.z, m21 = c1.z, m22 = c2.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times one component, picked so that it is not near zero. The
    // identity has trace 3, giving s = 4 and w = 1; a half turn about X has trace -1 and w = 0, so
    // it takes the m00 branch with s = 4 and x = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}
}  // namespace

Quat Quat::FromAxisAngle(Vec3 axis, float degrees) {
    Vec3 n = axis.Normalized();
    if (n == Vec3::Zero()) return Identity();
    // The quaternion holds half the angle: 90 degrees about Y gives about (0, 0.707, 0, 0.707).
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::FromEuler(Vec3 d) {
    // Z first, then X, then Y: q = qy * qx * qz.
    Quat qx = FromAxisAngle(Vec3::Right(), d.x);
    Quat qy = FromAxisAngle(Vec3::Up(), d.y);
    Quat qz = FromAxisAngle(Vec3::Forward(), d.z);
    return qy * qx * qz;
}

// X comes from asin and so lies within 90 degrees of level; FromEuler(100, 0, 0) reads back as the
// equivalent (80, 180, 180).
Vec3 Quat::Euler() const {
    Quat q = Normalized();
    // Rotation matrix entries of M = Ry Rx Rz.
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float m00 = 1 - 2 * (yy + zz);
    float m02 = 2 * (xz + wy);
    float m10 = 2 * (xy + wz);
    float m11 = 1 - 2 * (xx + zz);
    float m12 = 2 * (yz - wx);
    float m20 = 2 * (xz - wy);
    float m22 = 1 - 2 * (xx + yy);
    // Rounding can push the sine just past 1, where asin would return NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ax = std::asin(sx);
    float ay, az;
    // All four atan2 inputs below carry a factor cos(X), which fades to rounding noise within
    // about 0.26 degrees of straight up or down.
    if (std::fabs(sx) < 0.99999f) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: put the whole yaw into Y.
        ay = std::atan2(-m20, m00);
        az = 0;
    }
    return {Wrap360(ax * kRad2Deg), Wrap360(ay * kRad2Deg), Wrap360(az * kRad2Deg)};
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::Looking(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f == Vec3::Zero()) return Identity();
    Vec3 r = Vec3::Cross(up, f);
    // This is the square of the 1e-5 length under which Normalized returns zero; a zero r would
    // ruin the matrix. A zero `up` lands here too.
    if (r.SqrLength() < 1e-10f) {
        // Up parallel to forward: any perpendicular will do; keep it deterministic.
        r = Vec3::Cross(std::fabs(f.y) < 0.9f ? Vec3::Up() : Vec3::Forward(), f);
    }
    r = r.Normalized();
    Vec3 u = Vec3::Cross(f, r);
    return FromMatrixColumns(r, u, f);
}

Quat Quat::Between(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    if (a == Vec3::Zero() || b == Vec3::Zero()) return Identity();
    float d = Vec3::Dot(a, b);
    if (d > 0.999999f) return Identity();
    // Opposite directions have no unique axis and a cross product near zero, so turn half way
    // round any perpendicular. Right fails when a lies along X, hence the second try with Up.
    if (d < -0.999999f) {
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrLength() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
        return FromAxisAngle(axis, 180.0f);
    }
    Vec3 c = Vec3::Cross(a, b);
    // (a × b, 1 + a·b) already points along the half-angle quaternion and needs only scaling: X
    // onto Y gives (0, 0, 1, 1), a quarter turn about Z.
    return Quat{c.x, c.y, c.z, 1 + d}.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign is dropped and the result stays within 0..180.
    // Rotations closer than about 0.16 degrees read as 0.
    float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    if (d > 1.0f - 1e-6f) return 0;
    return std::acos(std::min(d, 1.0f)) * 2.0f * kRad2Deg;
}

// Expects unit a and b; t outside 0..1 extrapolates along the same arc.
Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    // Negating b keeps its rotation but picks the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches zero, so blend linearly rather than divide
    // by it.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
               a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

// Cheaper than Slerp, but the turning speed varies slightly along the way.
Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .Normalized();
}

Quat Quat::RotateToward(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    // Also keeps the division below from dividing by zero. With 90 degrees to go and maxDegrees
    // 30, t is 1/3.
    if (angle < 1e-6f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace Engine
