#pragma once
#include "Engine/Math/Quat.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

// Column-major 4x4 matrix for affine transforms and projections.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    // A view matrix: world to camera space, camera looking along its +Z (forward).
    static Mat4 LookFrom(Vec3 eye, Quat rotation);

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;      // with perspective divide
    Vec3 MultiplyPoint3x4(Vec3 p) const;   // affine only
    Vec3 MultiplyVector(Vec3 v) const;
    void MultiplyPoint4(const float in[4], float out[4]) const;
    Mat4 Inverse() const;
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
};

}  // namespace Engine
