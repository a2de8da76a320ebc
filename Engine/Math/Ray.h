/*
 * Pairs a start point with a unit direction, so At takes a true length along the line.
 */
#pragma once
#include "Engine/Math/Vec3.h"

namespace Engine {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};  // normalised by the constructor

    Ray() = default;
    // A direction shorter than 1e-5 becomes zero, and At then stays at origin.
    Ray(Vec3 o, Vec3 d) : origin(o), direction(d.Normalized()) {}
    Vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
