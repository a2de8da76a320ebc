/*
 * Hands out the shared presets as copies, so a caller neither holds the asset nor tests for it.
 * Each getter asks Instance() anew and, when that is null, returns the values a newly constructed
 * TweenSettings would have.
 */
#include "Tarn/Animations/TweenSettings.h"

#include "Engine/Core/Register.h"

namespace Tarn::Animations {

float TweenSettings::CurrentKillDelay() {
    const TweenSettings* s = Instance();
    return s ? s->killDelay : kDefaultKillDelay;
}

PunchData TweenSettings::CurrentUIPunch() {
    const TweenSettings* s = Instance();
    return s ? s->UIPunch : DefaultUIPunch();
}

PunchData TweenSettings::CurrentGameplayPunch() {
    const TweenSettings* s = Instance();
    return s ? s->GameplayPunch : DefaultGameplayPunch();
}

// Without an asset the result has zero duration, amplitude, vibrato and randomness, which matches
// the default of the UIShake member.
ShakeData TweenSettings::CurrentUIShake() {
    const TweenSettings* s = Instance();
    return s ? s->UIShake : ShakeData{};
}

ShakeData TweenSettings::CurrentGameplayShake() {
    const TweenSettings* s = Instance();
    return s ? s->GameplayShake : ShakeData{};
}

void TweenSettings::Reflect(Engine::TypeBuilder<TweenSettings>& t) {
    t.Field("killDelay", &TweenSettings::killDelay)
        .Field("UIPunch", &TweenSettings::UIPunch)
        .Field("GameplayPunch", &TweenSettings::GameplayPunch)
        .Field("UIShake", &TweenSettings::UIShake)
        .Field("GameplayShake", &TweenSettings::GameplayShake);
}

}  // namespace Tarn::Animations

ENGINE_REGISTER(Tarn::Animations::TweenSettings, Engine::Asset)
