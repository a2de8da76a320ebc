/*
 * Produces random numbers from one generator state that the public functions share. Value turns
 * raw draws into floats, which the float Range, the point functions and Rotation build on; the
 * integer Range takes raw draws itself. Each draw advances the same state, so adding or removing
 * one shifts the results that follow.
 */
#include "Engine/Core/Random.h"

#include <cmath>

namespace Engine::Random {
namespace {
// xoshiro128** seeded through splitmix64.
struct Generator {
    uint32_t s[4];
    explicit Generator(uint64_t seed) { Reseed(seed); }
    // Each of the two rounds fills two state words. The rounds give different 64-bit results, so
    // the state cannot become all zero, from which Next would return only zeros.
    void Reseed(uint64_t seed) {
        for (int i = 0; i < 4; i += 2) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            s[i] = uint32_t(z);
            s[i + 1] = uint32_t(z >> 32);
        }
    }
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    uint32_t Next() {
        uint32_t result = Rotl(s[1] * 5, 7) * 9;
        uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};
Generator& Gen() {
    static Generator g(0x5EEDu);
    return g;
}
}  // namespace

void Seed(uint64_t seed) { Gen().Reseed(seed); }
uint32_t Bits() { return Gen().Next(); }

float Value() {
    // 2^24 + 1 equally likely values from 0 to 1 inclusive.
    uint32_t r = Gen().Next() % 16777217u;
    // A float holds every integer up to 2^24 exactly, so the largest r, 16777216, gives exactly 1.
    return float(r) / 16777216.0f;
}

float Range(float min, float max) { return min + (max - min) * Value(); }

int Range(int min, int max) {
    if (max <= min) return min;
    // Widened first because max - min can overflow int. For Range(0, 6) the span is 6 and 2^32 % 6
    // is 4, so the four highest draws are rejected.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Rejection keeps the draw unbiased.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    do {
        r = Gen().Next();
    } while (r >= limit);
    return int(int64_t(min) + int64_t(r % span));
}

Vec3 InSphere() {
    while (true) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrLength() <= 1.0f) return p;
    }
}

Vec2 InCircle() {
    while (true) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrLength() <= 1.0f) return p;
    }
}

Vec3 OnSphere() {
    while (true) {
        Vec3 p = InSphere();
        float l = p.Length();
        // Close to the centre, the division would magnify rounding errors, and at zero length it
        // would fail.
        if (l > 1e-3f) return p / l;
    }
}

Quat Rotation() {
    // Shoemake's uniform quaternion.
    float u1 = Value(), u2 = Value() * 6.2831853f, u3 = Value() * 6.2831853f;
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return Quat{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.Normalized();
}

}  // namespace Engine::Random
