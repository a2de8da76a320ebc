/*
 * Stores an axis-aligned box as centre and half size, deriving the corners on demand; growing
 * takes the corner-wise minimum and maximum and rebuilds the box through FromMinMax.
 */
#pragma once
#include "Engine/Math/Vec3.h"

namespace Engine {

// Axis-aligned bounds kept as centre and half extents.
struct Box3 {
    Vec3 center;
    Vec3 extents;

    Box3() = default;
    // Takes the full size: (2, 4, 6) gives extents (1, 2, 3).
    Box3(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}
    static Box3 FromMinMax(Vec3 mn, Vec3 mx) { return Box3((mn + mx) * 0.5f, mx - mn); }

    Vec3 Size() const { return extents * 2.0f; }
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }

    // The current box stays in the union, so bounding a point set should start from FromMinMax(p,
    // p) of its first point.
    void GrowToInclude(Vec3 p) { *this = FromMinMax(Vec3::Min(Min(), p), Vec3::Max(Max(), p)); }
    void GrowToInclude(const Box3& b) {
        *this = FromMinMax(Vec3::Min(Min(), b.Min()), Vec3::Max(Max(), b.Max()));
    }
    bool Contains(Vec3 p) const {
        Vec3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // Boxes that merely share a face count as intersecting.
    bool Intersects(const Box3& b) const {
        Vec3 a0 = Min(), a1 = Max(), b0 = b.Min(), b1 = b.Max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
               a1.z >= b0.z;
    }
    bool operator==(const Box3&) const = default;
};

}  // namespace Engine
