/*
 * Turns the presets into scale punches and position shakes on a transform. The punch shortcuts
 * fetch a preset from TweenSettings at the moment of the call and end in PunchBy, which is where
 * the ease is attached; the shake shortcuts go through Shake in the same way. The returned tween
 * lets the caller chain further settings.
 */
#include "Tarn/Animations/TweenSugar.h"

#include "Engine/Core/Transform.h"
#include "Engine/Tweening/AuthoredTween.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Tarn/Animations/TweenSettings.h"

namespace Tarn::Utilities {

using Tarn::Animations::TweenSettings;

// Takes the punch vector and duration separately because callers replace them; from data it reads
// just vibrato, elasticity and ease, so data.amplitude and data.duration have no effect here.
Engine::Tweening::Tween TweenSugar::PunchBy(Engine::Transform& target, Engine::Vec3 punch, float duration,
                                            const Tarn::Animations::PunchData& data) {
    return Engine::Tweening::PunchScale(target, punch, duration, data.vibrato, data.elasticity).SetEase(data.ease);
}

Engine::Tweening::Tween TweenSugar::Punch(Engine::Transform& target, const Tarn::Animations::PunchData& data) {
    const float a = data.amplitude;
    return PunchBy(target, {a, a, a}, data.duration, data);
}

Engine::Tweening::Tween TweenSugar::PunchUI(Engine::Transform& target) {
    return Punch(target, TweenSettings::CurrentUIPunch());
}

Engine::Tweening::Tween TweenSugar::PunchGameplay(Engine::Transform& target) {
    return Punch(target, TweenSettings::CurrentGameplayPunch());
}

// The preset's amplitude is ignored: a local scale of (1, 2, 1) gives a punch of (0.5, 1, 0.5).
// The scale is read at the call, so a tween already changing it affects the size.
Engine::Tweening::Tween TweenSugar::PunchHalf(Engine::Transform& target) {
    const Tarn::Animations::PunchData data = TweenSettings::CurrentGameplayPunch();
    return PunchBy(target, target.localScale() / 2.0f, data.duration, data);
}

Engine::Tweening::Tween TweenSugar::PunchQuarter(Engine::Transform& target) {
    const Tarn::Animations::PunchData data = TweenSettings::CurrentGameplayPunch();
    return PunchBy(target, target.localScale() / 3.5f, data.duration + 0.2f, data);
}

Engine::Tweening::Tween TweenSugar::Shake(Engine::Transform& target, const Tarn::Animations::ShakeData& data) {
    return Engine::Tweening::ShakePosition(target, data.duration, data.amplitude, data.vibrato, data.randomness, true)
        .SetEase(data.ease);
}

Engine::Tweening::Tween TweenSugar::ShakeUI(Engine::Transform& target) {
    return Shake(target, TweenSettings::CurrentUIShake());
}

Engine::Tweening::Tween TweenSugar::ShakeGameplay(Engine::Transform& target) {
    return Shake(target, TweenSettings::CurrentGameplayShake());
}

void TweenSugar::RestartTween(Engine::SceneObject& target, std::string_view id) {
    Engine::Tweening::AuthoredTween::RestartById(target, id);
}

}  // namespace Tarn::Utilities
