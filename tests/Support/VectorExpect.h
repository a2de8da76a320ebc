#pragma once
#include <gtest/gtest.h>

#include "Engine/Math/Vec3.h"

namespace TestSupport {

// Each coordinate within the tolerance, reported one by one.
inline void ExpectNear(Engine::Vec3 actual, Engine::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace TestSupport
