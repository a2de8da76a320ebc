/*
 * Groups the values that shape the flying icons into one plain record and describes them to the
 * engine's reflection. It holds data only; the code that animates the icons and pays the money
 * applies it.
 */
#pragma once
#include "Engine/Core/Reflection.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Tweening/Ease.h"

namespace Tarn::Utils {

// Tuning of the flying coin icons.
struct FlyingUISettings {
    Engine::Vec2 claimCount{0, 0};
    // Independent of animationsDuration: with 0.5 here and a flight of 0.8 seconds, both counted
    // from the same moment, the money is paid 0.3 seconds before the icon arrives.
    float updateMoneyDbDelay = 0;
    float startScale = 0;
    float endScale = 0;
    float animationsDuration = 0;
    Engine::Tweening::Ease animationEase = Engine::Tweening::Ease::Linear;
    Engine::Vec2 rainAmplitude{0, 0};

    // Takes a RecordBuilder, not the TypeBuilder used by the assets and components, and the struct
    // has no registration line of its own.
    static void Reflect(Engine::RecordBuilder<FlyingUISettings>& r) {
        r.Field("claimCount", &FlyingUISettings::claimCount, "not read")
            .Field("updateMoneyDbDelay", &FlyingUISettings::updateMoneyDbDelay, "seconds until a bunch's money is paid")
            .Field("startScale", &FlyingUISettings::startScale, "scale of a flying icon at its start")
            .Field("endScale", &FlyingUISettings::endScale, "scale of a flying icon at its end")
            .Field("animationsDuration", &FlyingUISettings::animationsDuration, "seconds of a single icon's flight")
            .Field("animationEase", &FlyingUISettings::animationEase, "ease of a single icon's flight")
            .Field("rainAmplitude", &FlyingUISettings::rainAmplitude, "range of the vertical move of a rain icon");
    }
};

}  // namespace Tarn::Utils
