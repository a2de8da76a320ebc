#pragma once
#include <string_view>

#include "Engine/Tweening/Tween.h"
#include "Tarn/Animations/TweenData.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Tarn::Utilities {

// Punch and shake shortcuts with the presets of TweenSettings.
class TweenSugar {
public:
    // The target's scale swings by data.amplitude on every axis and settles back.
    static Engine::Tweening::Tween Punch(Engine::Transform& target, const Tarn::Animations::PunchData& data);
    // The standard bounce of UI elements (UIPunch).
    static Engine::Tweening::Tween PunchUI(Engine::Transform& target);
    static Engine::Tweening::Tween PunchGameplay(Engine::Transform& target);
    // GameplayPunch with half the target's current local scale as the punch.
    static Engine::Tweening::Tween PunchHalf(Engine::Transform& target);
    // GameplayPunch with the local scale / 3.5 as the punch, 0.2 s longer.
    static Engine::Tweening::Tween PunchQuarter(Engine::Transform& target);
    // The target's local position shakes with strength data.amplitude, fading out.
    static Engine::Tweening::Tween Shake(Engine::Transform& target, const Tarn::Animations::ShakeData& data);
    static Engine::Tweening::Tween ShakeUI(Engine::Transform& target);
    static Engine::Tweening::Tween ShakeGameplay(Engine::Transform& target);
    // Restarts the authored tweens with that id on the object.
    static void RestartTween(Engine::SceneObject& target, std::string_view id);

private:
    static Engine::Tweening::Tween PunchBy(Engine::Transform& target, Engine::Vec3 punch, float duration,
                                           const Tarn::Animations::PunchData& data);
};

}  // namespace Tarn::Utilities
