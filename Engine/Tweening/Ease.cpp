/*
 * Converts ease kinds to their names and back through a single table, and uses those names to
 * write eases to JSON and read them from it. The progress value itself comes from
 * detail::EaseValue, to which EvaluateEase hands its arguments unchanged.
 */
#include "Engine/Tweening/Ease.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Tweening/detail/EaseMath.h"

namespace Engine::Tweening {

namespace {

// Indexed by Ease::Kind, so the order must match the enum entry by entry: OutQuad is 5 in both.
// The name is also the stored form of an ease, so renaming one breaks content that uses it.
constexpr std::string_view kNames[Ease::Count] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
    "Flash", "InFlash", "OutFlash", "InOutFlash",
    "Curve",
};

}  // namespace

std::string_view Ease::Name() const { return _kind < Count ? kNames[_kind] : std::string_view(); }

bool Ease::Parse(std::string_view name, Ease& out) {
    for (int i = 0; i < Count; ++i) {
        if (kNames[i] == name) {
            out = Ease(Kind(i));
            return true;
        }
    }
    return false;
}

float EvaluateEase(Ease ease, float t, float amount, float period, const AnimationCurve* curve) {
    return detail::EaseValue(ease, t, amount, period, curve);
}

}  // namespace Engine::Tweening

void Engine::CustomValue<Engine::Tweening::Ease>::FromJson(const nlohmann::json& j, Engine::Tweening::Ease& out) {
    if (!j.is_string()) throw ContentError("an ease is written as its name, for example \"OutQuad\"");
    const auto& text = j.get_ref<const std::string&>();
    if (!Tweening::Ease::Parse(text, out)) throw ContentError("unknown ease \"" + text + "\"");
}

void Engine::CustomValue<Engine::Tweening::Ease>::ToJson(const Engine::Tweening::Ease& in, nlohmann::json& j) {
    j = std::string(in.Name());
}
