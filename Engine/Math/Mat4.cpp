/*
 * Builds and applies 4x4 transforms for column vectors, with translation in the last column. TRS
 * and the projections fill the elements directly, while products and inverses go through glm.
 * LookFrom combines both by inverting a camera's TRS.
 */
#include "Engine/Math/Mat4.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

namespace Engine {
namespace {
glm::mat4 ToGlm(const Mat4& a) {
    glm::mat4 r;
    // A raw copy works because both types keep 16 floats column by column.
    std::memcpy(&r[0][0], a.m, sizeof a.m);
    return r;
}
Mat4 FromGlm(const glm::mat4& g) {
    Mat4 r;
    std::memcpy(r.m, &g[0][0], sizeof r.m);
    return r;
}
}  // namespace

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    // Each of the first three columns is a rotated axis times its scale, so a point is scaled,
    // then rotated, then moved. The formulas need a unit quaternion; q is not normalised here.
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
    // Camera space looks along +Z; clip space is OpenGL's (-1..1 depth).
    float t = 1.0f / std::tan(fovY * 0.5f * 0.017453292519943295f);
    Mat4 r;
    // Clears the identity a new Mat4 starts with; a leftover 1 at (3, 3) would be added to w.
    std::memset(r.m, 0, sizeof r.m);
    r.At(0, 0) = t / aspect;
    r.At(1, 1) = t;
    // Depth after the divide by w = z runs from -1 at n to 1 at f. With n = 1 and f = 3 the terms
    // are 2 and -3: z = 1 gives -1, and z = 3 gives 3 / 3 = 1.
    r.At(2, 2) = (f + n) / (f - n);
    r.At(2, 3) = -2 * f * n / (f - n);
    r.At(3, 2) = 1;
    return r;
}

Mat4 Mat4::Orthographic(float l, float rgt, float b, float t, float n, float f) {
    // The default identity is kept here, since its 1 at (3, 3) leaves w at 1.
    Mat4 r;
    r.At(0, 0) = 2 / (rgt - l);
    r.At(1, 1) = 2 / (t - b);
    r.At(2, 2) = 2 / (f - n);
    r.At(0, 3) = -(rgt + l) / (rgt - l);
    r.At(1, 3) = -(t + b) / (t - b);
    r.At(2, 3) = -(f + n) / (f - n);
    return r;
}

Mat4 Mat4::LookFrom(Vec3 eye, Quat rotation) {
    return TRS(eye, rotation, Vec3::One()).Inverse();
}

// The right operand acts first: (a * b) applied to p is a applied to (b applied to p).
Mat4 Mat4::operator*(const Mat4& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    float in[4] = {p.x, p.y, p.z, 1}, out[4];
    MultiplyPoint4(in, out);
    // With w = 0 the point is returned undivided.
    float w = out[3] != 0 ? out[3] : 1;
    return {out[0] / w, out[1] / w, out[2] / w};
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    // Leaves out the translation column, as directions have no position.
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

void Mat4::MultiplyPoint4(const float in[4], float out[4]) const {
    // in and out must be separate arrays, because out is written while in is still being read.
    for (int r = 0; r < 4; ++r)
        out[r] = At(r, 0) * in[0] + At(r, 1) * in[1] + At(r, 2) * in[2] + At(r, 3) * in[3];
}

// Needs a non-zero determinant; a TRS with a zero scale on one axis has no inverse.
Mat4 Mat4::Inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }

}  // namespace Engine
