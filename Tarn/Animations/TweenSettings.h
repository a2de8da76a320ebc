#pragma once
#include "Tarn/Animations/TweenData.h"
#include "Tarn/Core/SingletonData.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Animations {

// The shared tween presets, loaded once from the resource "TweenSettings".
class TweenSettings : public Tarn::Utilities::SingletonData<TweenSettings> {
public:
    // Added to an animation's duration before destroy-on-finish removes its target, so that the
    // target's tweens are gone first.
    float killDelay = kDefaultKillDelay;
    PunchData UIPunch = DefaultUIPunch();
    PunchData GameplayPunch = DefaultGameplayPunch();
    ShakeData UIShake;
    ShakeData GameplayShake;

    static constexpr float kDefaultKillDelay = 0.05f;
    static PunchData DefaultUIPunch() { return Punch(0.3f, 0.2f, Engine::Tweening::Ease::InOutSine, 8, 1); }
    static PunchData DefaultGameplayPunch() { return Punch(0.2f, 0.2f, Engine::Tweening::Ease::OutQuad, 10, 1); }

    // The values of the loaded asset, or the construction defaults when the resources have none.
    static float CurrentKillDelay();
    static PunchData CurrentUIPunch();
    static PunchData CurrentGameplayPunch();
    static ShakeData CurrentUIShake();
    static ShakeData CurrentGameplayShake();

    static void Reflect(Engine::TypeBuilder<TweenSettings>& t);

private:
    static PunchData Punch(float duration, float amplitude, Engine::Tweening::Ease ease, int32_t vibrato,
                           float elasticity) {
        PunchData p;
        p.duration = duration;
        p.amplitude = amplitude;
        p.ease = ease;
        p.vibrato = vibrato;
        p.elasticity = elasticity;
        return p;
    }
};

}  // namespace Tarn::Animations
