/*
 * Groups the values for the flying icons into one record that CoreSettings embeds by value,
 * together with the function that names its fields for reflection. Everything starts at zero with
 * a linear ease, so useful numbers have to come from the asset.
 */
#pragma once
#include "Engine/Core/Reflection.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Tweening/Ease.h"

namespace Tarn::Utils {

// Tuning of the flying coin icons.
struct FlyingUISettings {
    Engine::Vec2 claimCount{0, 0};
    float updateMoneyDbDelay = 0;
    float startScale = 0;
    float endScale = 0;
    float animationsDuration = 0;
    Engine::Tweening::Ease animationEase = Engine::Tweening::Ease::Linear;
    Engine::Vec2 rainAmplitude{0, 0};

    // Keep this in step with the members above: each entry pairs a stored name with its member.
    static void Reflect(Engine::RecordBuilder<FlyingUISettings>& r) {
        r.Field("claimCount", &FlyingUISettings::claimCount)
            .Field("updateMoneyDbDelay", &FlyingUISettings::updateMoneyDbDelay)
            .Field("startScale", &FlyingUISettings::startScale)
            .Field("endScale", &FlyingUISettings::endScale)
            .Field("animationsDuration", &FlyingUISettings::animationsDuration)
            .Field("animationEase", &FlyingUISettings::animationEase)
            .Field("rainAmplitude", &FlyingUISettings::rainAmplitude);
    }
};

}  // namespace Tarn::Utils
