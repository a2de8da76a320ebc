/*
 * Gives callers the shared tween presets by value, whether or not a settings asset exists. Each
 * getter asks Instance() anew and falls back to the construction defaults when it returns null, so
 * callers need no null check and cannot alter the asset through the result.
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

// Shakes have no built-in preset as punches do: without an asset, duration, amplitude, vibrato and
// randomness are all 0.
ShakeData TweenSettings::CurrentUIShake() {
    const TweenSettings* s = Instance();
    return s ? s->UIShake : ShakeData{};
}

ShakeData TweenSettings::CurrentGameplayShake() {
    const TweenSettings* s = Instance();
    return s ? s->GameplayShake : ShakeData{};
}

void TweenSettings::Reflect(Engine::TypeBuilder<TweenSettings>& t) {
    t.Field("killDelay", &TweenSettings::killDelay, "seconds after a tween's end before destroy-on-finish removes its target")
        .Field("UIPunch", &TweenSettings::UIPunch, "the standard bounce of UI elements")
        .Field("GameplayPunch", &TweenSettings::GameplayPunch, "the standard bounce of game objects")
        .Field("UIShake", &TweenSettings::UIShake, "the standard shake of UI elements")
        .Field("GameplayShake", &TweenSettings::GameplayShake, "the standard shake of game objects");
}

}  // namespace Tarn::Animations

ENGINE_REGISTER(Tarn::Animations::TweenSettings, Engine::Asset)
