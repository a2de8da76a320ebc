/*
 * Draws random numbers, signs, points and rotations from the engine's shared generator, and adds
 * rounding and tolerance tests. Init seeds that generator from a counter and the frame time, so
 * draws made before it do not follow that seed. Every draw advances the same generator, which
 * makes the order of calls part of the result. Whole-number draws start as floats and pass through
 * Round.
 */
#include "Tarn/Utilities/TarnMath.h"

#include <cmath>
#include <limits>

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Tarn/Databases/DataContainer.h"

namespace Tarn::Utilities {

namespace {
constexpr const char* kSeedKey = "_seed";

// The integer part of a product; one that does not fit (or is not a number) gives the smallest
// 32-bit integer, as a truncating conversion of the platform would.
int32_t TruncatedOrMin(double v) {
    // The bounds allow for truncation: 2147483647.9 and -2147483648.9 still fit once their
    // fractions are cut off.
    if (!std::isfinite(v) || v >= 2147483648.0 || v <= -2147483649.0) return std::numeric_limits<int32_t>::min();
    return int32_t(std::trunc(v));
}
}  // namespace

Tarn::Databases::DataContainer<int32_t>& TarnMath::_seed() {
    // Built on first use, so a caller does not depend on the initialisation order of other files.
    static Tarn::Databases::DataContainer<int32_t> seed(kSeedKey, 0);
    return seed;
}

void TarnMath::Init() {
    auto& seed = _seed();
    // The seed uses the counter as it was before the increment. At the default 0 the product, and
    // so the seed, is 0 whatever the frame time.
    const int32_t s = seed.Value();
    // Wraps like the platform's unchecked increment after 2^31 launches.
    seed.SetValue(int32_t(uint32_t(s) + 1u));
    // In 32-bit floats, as the platform computes it: a 0.02 s frame and counter 1 give 20, not 19.
    const float product = Engine::Time::Delta() * 1000.0f * float(s);
    Engine::Random::Seed(uint64_t(int64_t(TruncatedOrMin(product))));
}

float TarnMath::Random(float min, float max) { return Engine::Random::Range(min, max); }

float TarnMath::RandomByAmplitude(float amplitude) { return Engine::Random::Range(-amplitude, amplitude); }

// Both ends can come up, but with about half the share of the values between. For 0 to 3, only
// draws up to 0.5 give 0, while those between 0.5 and 1.5 give 1.
int32_t TarnMath::Random(int32_t min, int32_t max) { return Round(Engine::Random::Range(float(min), float(max))); }

int32_t TarnMath::RandomSign() { return Engine::Random::Value() > 0.5f ? 1 : -1; }

Engine::Vec3 TarnMath::RandomPointInsideBox(Engine::Vec3 a, Engine::Vec3 b) {
    const float x = Engine::Random::Range(a.x, b.x);
    const float y = Engine::Random::Range(a.y, b.y);
    const float z = Engine::Random::Range(a.z, b.z);
    return {x, y, z};
}

Engine::Vec3 TarnMath::RandomPointInsideBox(float x, float y, float z, bool includeNegative) {
    // Scales the lower bounds: x = 2 draws from [-2, 2] with negatives and from [0, 2] without.
    const float n = includeNegative ? 1.0f : 0.0f;
    const float rx = Engine::Random::Range(-x * n, x);
    const float ry = Engine::Random::Range(-y * n, y);
    const float rz = Engine::Random::Range(-z * n, z);
    return {rx, ry, rz};
}

Engine::Vec3 TarnMath::RandomPointInsideBox(float a, bool includeNegative) {
    return RandomPointInsideBox(a, a, a, includeNegative);
}

Engine::Vec3 TarnMath::RandomPointInsideBox2D(float a, bool includeNegative) {
    return RandomPointInsideBox(a, a, 0, includeNegative);
}

Engine::Vec3 TarnMath::RandomPointInsideBoxCollider(const Engine::Transform& transform, const Engine::Collider& box) {
    const Engine::Vec3 half = box.size() * 0.5f;
    const float x = Engine::Random::Range(-half.x, half.x);
    const float y = Engine::Random::Range(-half.y, half.y);
    const float z = Engine::Random::Range(-half.z, half.z);
    // The offset is added along the world axes, so an unrotated transform at scale 1 is expected.
    // A size of 4 gives offsets from -2 to 2 around the centre.
    return Engine::Vec3{x, y, z} + transform.position() + box.center();
}

Engine::Quat TarnMath::RandomRotation() {
    const float x = Engine::Random::Range(-360.0f, 360.0f);
    const float y = Engine::Random::Range(-360.0f, 360.0f);
    const float z = Engine::Random::Range(-360.0f, 360.0f);
    return Engine::Quat::FromEuler(x, y, z);
}

float TarnMath::RandomFloat(Engine::Vec2 range) { return Engine::Random::Range(range.x, range.y); }

int32_t TarnMath::RandomInt(Engine::Vec2 range) {
    // The ends are cut towards zero before the draw: (1.9, 4.7) draws whole numbers from 1 to 4.
    return Random(TruncatedOrMin(range.x), TruncatedOrMin(range.y));
}

int32_t TarnMath::Round(float value) {
    if (std::isnan(value)) return 0;
    const double v = value;
    const double floor = std::floor(v);
    const double rest = v - floor;
    double rounded = floor;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1;
    // Clamping comes before the cast because converting an out-of-range double to an integer is
    // undefined. Infinities end up here too.
    if (rounded >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (rounded <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return int32_t(rounded);
}

// The comparison is strict, so a tolerance of 0 rejects even equal values.
bool TarnMath::Almost(float a, float b, float tolerance) { return std::fabs(a - b) < tolerance; }

bool TarnMath::AlmostZero(float a, float tolerance) { return std::fabs(a) < tolerance; }

bool TarnMath::Almost(Engine::Vec3 a, Engine::Vec3 b, float threshold) {
    return Engine::Vec3::Distance(a, b) < threshold;
}

Engine::Vec3 TarnMath::Multiply(Engine::Vec3 a, Engine::Vec3 b) { return Engine::Vec3::Scale(a, b); }

}  // namespace Tarn::Utilities
