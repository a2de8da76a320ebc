#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Routine.h"
#include "Engine/Tweening/Tween.h"

namespace Engine {
class UiGroup;
class UiImage;
class UiSlider;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn::Gameplay {

class Health;
class UnitRootView;

// A small world-space slider over one Health: shown at full alpha on every hit, faded out over
// 1.5 s from 3 s after the last one, switched off for good when the target dies.
//
// It subscribes on every enable and unsubscribes only on destruction, so a bar enabled twice
// hears each event twice; its handlers give the same result when run twice.
class HealthBar : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<HealthBar>& t);

    Engine::Ptr<Health> targetHealth;
    Engine::Ptr<Engine::UiImage> fill;
    Engine::Ptr<Engine::UiSlider> slider;
    Engine::Ptr<Engine::UiGroup> canvasAlpha;  // its object is the bar's root

    void OnCreated() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    void InitSlider();
    void UpdateSlider();
    void UpdateDamageBar();
    void OffCanvas();

private:
    Engine::Routine HealthBarStatus();

    Engine::RoutineHandle _uiHealthRoutine;
    Engine::Tweening::Tween _currentTween;
    Engine::Ptr<UnitRootView> _botRoot;
};

}  // namespace Tarn::Gameplay
