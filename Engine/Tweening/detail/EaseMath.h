/*
 * Turns a time from 0 to 1 into an eased progress value. EaseValue is the guarded entry: it clamps
 * the time, rejects kinds out of range and passes on to EaseInRange, whose switch picks the
 * formula and calls the polynomial, bounce, elastic or flash helpers. The amount and period
 * parameters change meaning by family: overshoot for back, amplitude and wave length for elastic,
 * number of passes and damping for flash. NaN in either stands for "not given" and selects the
 * default. Nothing here keeps state, so equal inputs give equal results.
 */
#pragma once
// The ease formulas, inline so that the tween update can expand the common ones in its loop.
// Use EvaluateEase (Ease.h) elsewhere.
#include <cmath>

#include "Engine/Math/AnimationCurve.h"
#include "Engine/Tweening/Ease.h"

namespace Engine::Tweening::detail {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kHalfPi = kPi * 0.5f;
inline constexpr float kTwoPi = kPi * 2.0f;

inline float Pow(float x, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}

// Polynomial family of degree n.
inline float PolyIn(float t, int n) { return Pow(t, n); }
inline float PolyOut(float t, int n) { return 1 - Pow(1 - t, n); }
// The factor 2^(n-1) makes the halves meet at 0.5: for n = 3, 4 * 0.5^3 = 0.5 from the left and 1
// - 1^3 * 0.5 = 0.5 from the right.
inline float PolyInOut(float t, int n) {
    return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) * 0.5f;
}

// Four parabolas of equal steepness, each shifted to its own lowest point. As n1 = d1 * d1, the
// first reaches exactly 1 at t = 1 / d1; the later ones dip to 0.75, 0.9375 and 0.984375 and climb
// back to 1. Changing one constant alone opens gaps between the pieces.
inline float BounceOut(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

struct ElasticShape {
    float amplitude, period, shift;
};
// The shift is chosen so that amplitude * sin(shift * 2pi / period) = 1, which makes the wave
// cancel the offset at the ends. An amplitude below 1 could never satisfy that (asin of more than
// 1 is NaN), so it is raised to 1, where the shift is a quarter period.
inline ElasticShape Elastic(float amount, float period, float defaultPeriod) {
    float a = std::isnan(amount) ? 1.0f : amount;
    float p = std::isnan(period) || period <= 0 ? defaultPeriod : period;
    float s;
    if (a < 1) {
        a = 1;
        s = p / 4;
    } else {
        s = p / kTwoPi * std::asin(1 / a);
    }
    return {a, p, s};
}

// Runs back and forth between 0 and 1 in n passes, easing inside each pass. With amount 3 and t =
// 0.5, scaled is 1.5, so this is pass 1, half way through.
inline float FlashShape(Ease::Kind kind, float t, float amount, float period) {
    float passes = std::isnan(amount) ? 1.0f : std::round(amount);
    // The upper bound is tested before the cast, since converting a float too large for int is
    // undefined.
    int n = passes < 1 ? 1 : (passes > 1e6f ? 1000000 : int(passes));
    float scaled = t * float(n);
    int k = int(scaled);
    // At t = 1 scaled equals n; staying in the last pass gives s = 1, its end, and not the start
    // of a pass that does not exist.
    if (k >= n) k = n - 1;
    float s = scaled - float(k);
    switch (kind) {
        case Ease::InFlash: s = s * s; break;
        case Ease::OutFlash: s = 1 - (1 - s) * (1 - s); break;
        case Ease::InOutFlash: s = PolyInOut(s, 2); break;
        default: break;
    }
    // Odd passes run backwards, so an even n ends at 0 and an odd n at 1.
    float w = (k % 2 == 0) ? s : 1 - s;
    float final = (n % 2 == 1) ? 1.0f : 0.0f;
    float damping = std::isnan(period) ? 0.0f : (period < 0 ? 0.0f : (period > 1 ? 1.0f : period));
    // Damping shrinks the swings away from the final value as time goes on.
    return final + (w - final) * (1 - damping * t);
}


// t must lie in [0, 1] and the kind be a valid one (the tween update guarantees both).
[[gnu::always_inline]] inline float EaseInRange(Ease ease, float t, float amount, float period,
                                                const AnimationCurve* curve) {
    // Lets the compiler drop the range check of the switch. A kind of Count or above is undefined
    // behaviour here, so callers without that guarantee go through EaseValue.
    if (ease.kind() >= Ease::Count) __builtin_unreachable();
    switch (ease.kind()) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) * 0.5f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return PolyInOut(t, 2);
        case Ease::InCubic: return PolyIn(t, 3);
        case Ease::OutCubic: return PolyOut(t, 3);
        case Ease::InOutCubic: return PolyInOut(t, 3);
        case Ease::InQuart: return PolyIn(t, 4);
        case Ease::OutQuart: return PolyOut(t, 4);
        case Ease::InOutQuart: return PolyInOut(t, 4);
        case Ease::InQuint: return PolyIn(t, 5);
        case Ease::OutQuint: return PolyOut(t, 5);
        case Ease::InOutQuint: return PolyInOut(t, 5);
        // 2^-10 is about 0.001 and not 0, so the exact end is returned by hand; the other
        // exponential eases do the same at their ends.
        case Ease::InExpo: return t == 0 ? 0 : std::exp2(10 * t - 10);
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::exp2(20 * t - 10) * 0.5f : (2 - std::exp2(-20 * t + 10)) * 0.5f;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) * 0.5f
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) * 0.5f;
        case Ease::InBack: {
            float s = std::isnan(amount) ? kBackOvershoot : amount;
            // Dips below 0 before rising: with s = 1 and t = 0.25 it gives 2 * 0.015625 - 0.0625 =
            // -0.03125.
            return (s + 1) * t * t * t - s * t * t;
        }
        case Ease::OutBack: {
            float s = std::isnan(amount) ? kBackOvershoot : amount;
            float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            float s = (std::isnan(amount) ? kBackOvershoot : amount) * 1.525f;
            if (t < 0.5f) {
                float u = 2 * t;
                return u * u * ((s + 1) * u - s) * 0.5f;
            }
            float u = 2 * t - 2;
            return (u * u * ((s + 1) * u + s) + 2) * 0.5f;
        }
        case Ease::InElastic: {
            if (t == 0 || t == 1) return t;
            auto e = Elastic(amount, period, 0.3f);
            float u = t - 1;
            return -(e.amplitude * std::exp2(10 * u) * std::sin((u - e.shift) * kTwoPi / e.period));
        }
        case Ease::OutElastic: {
            if (t == 0 || t == 1) return t;
            auto e = Elastic(amount, period, 0.3f);
            return e.amplitude * std::exp2(-10 * t) * std::sin((t - e.shift) * kTwoPi / e.period) + 1;
        }
        case Ease::InOutElastic: {
            if (t == 0 || t == 1) return t;
            auto e = Elastic(amount, period, 0.45f);
            // Uses u = t - 1, so the swing grows towards the end.
            float u = 2 * t - 1;
            float wave = std::sin((u - e.shift) * kTwoPi / e.period);
            if (u < 0) return -0.5f * e.amplitude * std::exp2(10 * u) * wave;
            return 0.5f * e.amplitude * std::exp2(-10 * u) * wave + 1;
        }
        case Ease::InBounce: return 1 - BounceOut(1 - t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) * 0.5f : (1 + BounceOut(2 * t - 1)) * 0.5f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash: return FlashShape(ease.kind(), t, amount, period);
        // A missing or empty curve falls back to linear.
        case Ease::Curve: return curve && !curve->keys.empty() ? curve->Evaluate(t) : t;
        case Ease::Count: break;
    }
    return t;
}

// Clamping first means a time slightly past the end, such as 1.02, gives the end value; an unknown
// kind behaves as linear.
[[gnu::always_inline]] inline float EaseValue(Ease ease, float t, float amount, float period, const AnimationCurve* curve) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    if (ease.kind() >= Ease::Count) return t;
    return EaseInRange(ease, t, amount, period, curve);
}

}  // namespace Engine::Tweening::detail
