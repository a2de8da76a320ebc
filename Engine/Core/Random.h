#pragma once
#include <cstdint>

#include "Engine/Math/Quat.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

// The process-wide generator: seeding it makes a run repeatable.
namespace Random {
void Seed(uint64_t seed);
// Uniform in [0, 1], both ends possible.
float Value();
// Uniform in [min, max], both ends possible.
float Range(float min, float max);
// Uniform integer in [min, max); min when max <= min.
int Range(int min, int max);
// Uniform point inside the unit sphere / unit circle.
Vec3 InSphere();
Vec2 InCircle();
Vec3 OnSphere();
// Uniformly distributed rotation.
Quat Rotation();
// Raw 32 random bits.
uint32_t Bits();
}  // namespace Random

}  // namespace Engine
