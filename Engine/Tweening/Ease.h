#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "Engine/Core/Reflection.h"
#include "Engine/Math/AnimationCurve.h"

namespace Engine::Tweening {

// The shape of a tween's progress over its normalised time. A class around the kind rather than
// a bare enum so that authored fields read and write eases by name ("OutQuad", "InOutSine").
class Ease {
public:
    enum Kind : uint8_t {
        Linear,
        InSine, OutSine, InOutSine,
        InQuad, OutQuad, InOutQuad,
        InCubic, OutCubic, InOutCubic,
        InQuart, OutQuart, InOutQuart,
        InQuint, OutQuint, InOutQuint,
        InExpo, OutExpo, InOutExpo,
        InCirc, OutCirc, InOutCirc,
        InBack, OutBack, InOutBack,
        InElastic, OutElastic, InOutElastic,
        InBounce, OutBounce, InOutBounce,
        // Alternates between start and end `amount` times; see EvaluateEase.
        Flash, InFlash, OutFlash, InOutFlash,
        // An authored curve (the tween's own AnimationCurve) gives the progress.
        Curve,
        Count
    };

    constexpr Ease() = default;
    constexpr Ease(Kind kind) : _kind(kind) {}
    constexpr operator Kind() const { return _kind; }
    constexpr Kind kind() const { return _kind; }

    // "OutQuad"; "" for an out-of-range value.
    std::string_view Name() const;
    // False (and `out` untouched) for an unknown name.
    static bool Parse(std::string_view name, Ease& out);

private:
    Kind _kind = Linear;
};

// Family defaults of the two shape parameters (NaN in EvaluateEase selects them):
// back: amount = overshoot 1.70158; elastic: amount = amplitude 1, period 0.3 (0.45 in-out);
// flash: amount = number of passes 1, period = damping in [0, 1] 0.
inline constexpr float kBackOvershoot = 1.70158f;

// Progress for normalised time t in [0, 1]: 0 at t = 0 and 1 at t = 1 for every kind but the
// flashes with an even pass count (which end back at 0). `curve` is read for Ease::Curve only
// (no curve: linear).
float EvaluateEase(Ease ease, float t, float amount, float period, const AnimationCurve* curve = nullptr);

}  // namespace Engine::Tweening

template <>
struct Engine::CustomValue<Engine::Tweening::Ease> {
    static constexpr const char* name = "Ease";
    // Throws ContentError naming the unknown ease.
    static void FromJson(const nlohmann::json& j, Engine::Tweening::Ease& out);
    static void ToJson(const Engine::Tweening::Ease& in, nlohmann::json& j);
};
