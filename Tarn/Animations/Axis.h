/*
 * Names the three axes by fixed numbers and turns each into its unit vector.
 */
#pragma once
#include <cstdint>

#include "Engine/Math/Vec3.h"

namespace Tarn::Common {

enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

// The unit vector of the axis.
inline Engine::Vec3 AxisVector(Axis axis) {
    switch (axis) {
        case Axis::X: return Engine::Vec3::Right();
        case Axis::Y: return Engine::Vec3::Up();
        case Axis::Z: return Engine::Vec3::Forward();
    }
    // Reached only by a value outside the enum, such as a cast 3.
    return Engine::Vec3::Zero();
}

}  // namespace Tarn::Common
