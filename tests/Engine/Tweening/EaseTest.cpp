/*
 * Checks EvaluateEase against separately written formulas, at its end points and with custom shape
 * parameters, then checks how eases are read from and written to content. Forms supplies one
 * formula per ease, and the first test compares each of them at fixed times. The remaining tests
 * cover Flash passes, authored curves, and the conversion between names and values, including
 * refused input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "Engine/Core/Error.h"
#include "Engine/Tweening/Ease.h"

using namespace Engine;
using Engine::Tweening::Ease;
using Engine::Tweening::EvaluateEase;

namespace {

// Passed for a shape parameter that is not given, which selects the default. Zero could not play
// that part, because an overshoot of 0 is a real setting with its own result.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr double kPi = 3.14159265358979323846;

struct Form {
    Ease ease;
    std::function<double(double)> f;
};

// Four parabolas, chosen by the first limit that t stays below. Neighbours meet at height 1: at t
// = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1 and the second 0.25 + 0.75 = 1. The added
// constants are the low points of the later bounces.
double OutBounce(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

// Closed forms written out on their own, so a slip in the shared helpers of the library shows.
std::vector<Form> Forms() {
    // InOutBack uses the larger overshoot, about 2.595. The lambdas capture these by value because
    // they are called after this function has returned.
    const double s = 1.70158, s2 = s * 1.525;
    return {
        {Ease::Linear, [](double t) { return t; }},
        {Ease::InSine, [](double t) { return 1 - std::cos(t * kPi / 2); }},
        {Ease::OutSine, [](double t) { return std::sin(t * kPi / 2); }},
        {Ease::InOutSine, [](double t) { return 0.5 * (1 - std::cos(kPi * t)); }},
        {Ease::InQuad, [](double t) { return t * t; }},
        {Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
        {Ease::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(2 - 2 * t, 2) / 2; }},
        {Ease::InCubic, [](double t) { return t * t * t; }},
        {Ease::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
        {Ease::InOutCubic, [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(2 - 2 * t, 3) / 2; }},
        {Ease::InQuart, [](double t) { return std::pow(t, 4); }},
        {Ease::OutQuart, [](double t) { return 1 - std::pow(1 - t, 4); }},
        {Ease::InOutQuart, [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(2 - 2 * t, 4) / 2; }},
        {Ease::InQuint, [](double t) { return std::pow(t, 5); }},
        {Ease::OutQuint, [](double t) { return 1 - std::pow(1 - t, 5); }},
        {Ease::InOutQuint, [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(2 - 2 * t, 5) / 2; }},
        {Ease::InExpo, [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }},
        {Ease::OutExpo, [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
        {Ease::InOutExpo,
         [](double t) {
             // The exponential never quite reaches its ends: at t = 0 it would give 2^-10 / 2,
             // about 0.0005, which is more than the test tolerance.
             if (t == 0 || t == 1) return t;
             return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, 10 - 20 * t)) / 2;
         }},
        {Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
        {Ease::OutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
        {Ease::InOutCirc,
         [](double t) {
             // Both halves give 0.5 at t = 0.5, where each square root is 0.
             return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(2 - 2 * t, 2)) + 1) / 2;
         }},
        {Ease::InBack, [s](double t) { return (s + 1) * t * t * t - s * t * t; }},
        {Ease::OutBack, [s](double t) { return 1 + (s + 1) * std::pow(t - 1, 3) + s * std::pow(t - 1, 2); }},
        {Ease::InOutBack,
         [s2](double t) {
             // The first half runs 2t from 0 to 1, the second runs 2t - 2 from -1 to 0. At the
             // middle both come to 0.5 whatever the overshoot is.
             return t < 0.5 ? std::pow(2 * t, 2) * ((s2 + 1) * 2 * t - s2) / 2
                            : (std::pow(2 * t - 2, 2) * ((s2 + 1) * (2 * t - 2) + s2) + 2) / 2;
         }},
        {Ease::InElastic,
         [](double t) {
             if (t == 0 || t == 1) return t;
             return -std::pow(2, 10 * t - 10) * std::sin((t - 1 - 0.075) * 2 * kPi / 0.3);
         }},
        {Ease::OutElastic,
         [](double t) {
             // The ends are exact by definition; at t = 1 the formula itself would leave about
             // 1.0005.
             if (t == 0 || t == 1) return t;
             return std::pow(2, -10 * t) * std::sin((t - 0.075) * 2 * kPi / 0.3) + 1;
         }},
        {Ease::InOutElastic,
         [](double t) {
             if (t == 0 || t == 1) return t;
             // u runs from -1 to 1 and changes sign at the middle. There the shift of a quarter
             // period makes w equal to -1, and both branches give 0.5.
             double u = 2 * t - 1, w = std::sin((u - 0.1125) * 2 * kPi / 0.45);
             return u < 0 ? -0.5 * std::pow(2, 10 * u) * w : 0.5 * std::pow(2, -10 * u) * w + 1;
         }},
        {Ease::InBounce, [](double t) { return 1 - OutBounce(1 - t); }},
        {Ease::OutBounce, [](double t) { return OutBounce(t); }},
        {Ease::InOutBounce,
         [](double t) { return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }},
        {Ease::Flash, [](double t) { return t; }},  // one pass: linear
    };
}

TEST(EaseTest, MatchesClosedFormsAtKnownPoints) {
    const double points[] = {0, 0.1, 0.25, 0.3, 0.5, 0.6, 0.75, 0.9, 0.99, 1};
    for (const Form& form : Forms()) {
        for (double t : points) {
            // The library works in float and the formulas in double, so the tolerance below has to
            // cover rounding of the time as well as of the result.
            float got = EvaluateEase(form.ease, float(t), kNaN, kNaN);
            EXPECT_NEAR(got, form.f(t), 2e-5) << form.ease.Name() << " at " << t;
        }
    }
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The loop relies on the kinds being numbered without gaps from 0 up to Count - 1.
    for (int k = 0; k < Ease::Count; ++k) {
        Ease e{Ease::Kind(k)};
        EXPECT_NEAR(EvaluateEase(e, 0, kNaN, kNaN), 0, 1e-6) << e.Name();
        EXPECT_NEAR(EvaluateEase(e, 1, kNaN, kNaN), 1, 1e-6) << e.Name();
        // Out-of-range time is clamped, so a late frame never overshoots the end.
        EXPECT_EQ(EvaluateEase(e, 1.5f, kNaN, kNaN), EvaluateEase(e, 1, kNaN, kNaN)) << e.Name();
        EXPECT_EQ(EvaluateEase(e, -0.5f, kNaN, kNaN), EvaluateEase(e, 0, kNaN, kNaN)) << e.Name();
    }
}

TEST(EaseTest, ShapeParametersChangeBackAndElastic) {
    // Overshoot 0 turns back into a plain cubic.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 0, kNaN), 0.125f, 1e-6);
    // 1 + (0.5 - 1)^3 = 0.875, the plain OutCubic value.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 0, kNaN), 0.875f, 1e-6);
    // Elastic with amplitude 2 and period 0.5: s = p / 2π · asin(1 / a).
    double a = 2, p = 0.5, sh = p / (2 * kPi) * std::asin(1 / a), t = 0.3;
    // With these numbers the shift is 0.5 / 12, about 0.0417, and the result is about 0.974. An
    // amplitude of 1 would give a quarter of the period, as in the default forms above.
    double expected = a * std::pow(2, -10 * t) * std::sin((t - sh) * 2 * kPi / p) + 1;
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, float(t), 2, 0.5f), expected, 1e-5);
}

TEST(EaseTest, FlashAlternatesPassesAndDamps) {
    // Three passes: up, down, up.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f / 3, 3, kNaN), 1, 1e-5);
    // Half of three passes is 1.5, so the value is half way down the second pass.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.5f, 3, kNaN), 0.5, 1e-5);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 2.0f / 3, 3, kNaN), 0, 1e-5);
    // An even count ends where it began.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1, 2, kNaN), 0, 1e-6);
    // Half of two passes is exactly the end of the first, the top of the swing.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.5f, 2, kNaN), 1, 1e-5);
    // In/out flavours shape each pass.
    EXPECT_NEAR(EvaluateEase(Ease::InFlash, 0.25f, 2, kNaN), 0.25, 1e-5);   // (0.5)^2
    EXPECT_NEAR(EvaluateEase(Ease::OutFlash, 0.25f, 2, kNaN), 0.75, 1e-5);  // 1 - (0.5)^2
    // Full damping shrinks the swing away from the final value over time.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 2.0f / 3, 3, 1), 1 - 1.0 / 3, 1e-5);
    // Undamped, the value at 2/3 is 0, a distance of 1 from the final value; full damping scales
    // that distance by 1 - 2/3, giving 2/3 above. At the end there is no distance left, so the
    // result is 1.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1, 3, 1), 1, 1e-6);
}

TEST(EaseTest, CurveEaseEvaluatesTheAuthoredCurve) {
    // The middle key has the value 2, so this also shows that a curve may go beyond 1 without
    // being clamped.
    AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Curve, 0.5f, kNaN, kNaN, &curve), 2);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Curve, 0.25f, kNaN, kNaN, &curve), curve.Evaluate(0.25f));
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Curve, 1, kNaN, kNaN, &curve), 1);
    // Without a curve it falls back to linear rather than freezing the tween.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Curve, 0.4f, kNaN, kNaN, nullptr), 0.4f);
}

TEST(EaseTest, NamesRoundTripThroughContentValues) {
    for (int k = 0; k < Ease::Count; ++k) {
        Ease e{Ease::Kind(k)};
        nlohmann::json j;
        CustomValue<Ease>::ToJson(e, j);
        ASSERT_TRUE(j.is_string());
        // Starts from a fixed ease, so for every kind but Linear the match below can only come
        // from the parsed name.
        Ease back = Ease::Linear;
        CustomValue<Ease>::FromJson(j, back);
        EXPECT_EQ(back, e) << j;
    }
    Ease e;
    CustomValue<Ease>::FromJson(nlohmann::json("InOutSine"), e);
    EXPECT_EQ(e, Ease::InOutSine);
    EXPECT_EQ(Ease(Ease::OutQuad).Name(), "OutQuad");
}

TEST(EaseTest, BadContentNamesTheProblem) {
    // Starts from a known value, so the check after both failures can show that a refused read
    // leaves its target alone.
    Ease e = Ease::OutQuad;
    try {
        CustomValue<Ease>::FromJson(nlohmann::json("OutQaud"), e);
        FAIL() << "no error";
    } catch (const ContentError& error) {
        // The message must quote the misspelt name so that it can be found in the content.
        EXPECT_NE(std::string(error.what()).find("OutQaud"), std::string::npos);
    }
    // A number is refused even though the kinds are numbered inside; content has to use names.
    EXPECT_THROW(CustomValue<Ease>::FromJson(nlohmann::json(3), e), ContentError);
    EXPECT_EQ(e, Ease::OutQuad);  // untouched
    // Names are exact: content written in another case is refused, not guessed.
    EXPECT_FALSE(Ease::Parse("outquad", e));
}

TEST(EaseTest, ReflectsAsACustomValue) {
    const ValueType& type = ValueTypeOf<Ease>();
    EXPECT_EQ(type.kind, ValueKind::Custom);
    EXPECT_EQ(type.name, "Ease");
    Ease e;
    // This call goes through an untyped address, so the pointer must really point to an Ease;
    // nothing checks it here.
    type.fromJson(nlohmann::json("OutBounce"), &e);
    EXPECT_EQ(e, Ease::OutBounce);
}

}  // namespace
