#pragma once
#include <cstdint>

namespace Tarn {

// The collider SmartDebris gives each fragment: a box, a sphere, or a convex hull of the
// fragment's mesh.
enum class ColliderType : int32_t {
    Box = 0,
    Sphere = 1,
    Mesh = 2,
};

}  // namespace Tarn
