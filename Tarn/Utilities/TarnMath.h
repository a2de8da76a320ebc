#pragma once
#include <cstdint>

#include "Engine/Math/Quat.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"
#include "Tarn/Databases/DataContainer.h"

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine

namespace Tarn::Utilities {

// Random numbers from the engine's one generator, rounding and tolerant comparisons. "Uniform in
// [a, b]" below always allows both ends.
class TarnMath {
public:
    // The persistent launch counter under the save key "_seed" (read and written on every use).
    static Tarn::Databases::DataContainer<int32_t>& _seed();

    // Seeds the generator from the frame duration and the counter, and counts the launch.
    static void Init();

    static float Random(float min, float max);
    static float RandomByAmplitude(float amplitude);
    // A uniform float in [min, max] rounded half to even: the two ends come up half as often as
    // each inner value.
    static int32_t Random(int32_t min, int32_t max);
    // 1 or -1, evenly.
    static int32_t RandomSign();

    static Engine::Vec3 RandomPointInsideBox(Engine::Vec3 a, Engine::Vec3 b);
    // Each axis uniform in [-v, v], or [0, v] without includeNegative.
    static Engine::Vec3 RandomPointInsideBox(float x, float y, float z, bool includeNegative = true);
    static Engine::Vec3 RandomPointInsideBox(float a, bool includeNegative = true);
    static Engine::Vec3 RandomPointInsideBox2D(float a, bool includeNegative = true);
    // A point of the box volume around the transform's position, shifted by the box's centre
    // offset (rotation and scale are not applied).
    static Engine::Vec3 RandomPointInsideBoxCollider(const Engine::Transform& transform, const Engine::Collider& box);
    static Engine::Quat RandomRotation();
    static float RandomFloat(Engine::Vec2 range);
    static int32_t RandomInt(Engine::Vec2 range);

    // Nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
    // Values beyond the 32-bit range give its ends; NaN gives 0.
    static int32_t Round(float value);

    static bool Almost(float a, float b, float tolerance = 0.01f);
    static bool AlmostZero(float a, float tolerance = 0.01f);
    static bool Almost(Engine::Vec3 a, Engine::Vec3 b, float threshold = 0.01f);
    static Engine::Vec3 Multiply(Engine::Vec3 a, Engine::Vec3 b);
};

}  // namespace Tarn::Utilities
