#pragma once
#include <cmath>
#include <optional>

#include "Engine/Math/Ray.h"

namespace Engine {

// Points p with Dot(normal, p) + distance == 0.
struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0;

    Plane() = default;
    Plane(Vec3 n, Vec3 point) : normal(n.Normalized()), distance(-Vec3::Dot(normal, point)) {}

    float SignedDistance(Vec3 p) const { return Vec3::Dot(normal, p) + distance; }
    Vec3 ClosestPoint(Vec3 p) const { return p - normal * SignedDistance(p); }

    // Distance along the ray to the plane; none when parallel or behind the origin.
    std::optional<float> Cast(const Ray& ray) const {
        float denom = Vec3::Dot(ray.direction, normal);
        if (std::fabs(denom) < 1e-7f) return std::nullopt;
        float t = -SignedDistance(ray.origin) / denom;
        if (t < 0) return std::nullopt;
        return t;
    }
};

}  // namespace Engine
