#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Tweening/Tween.h"

namespace Engine {
class RenderView;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn::Gameplay {

class UnitRootView;

// Points of something that can be hurt and killed. ApplyDamage is the only way to kill: the
// points fall to 0 or below (never clamped), Died is raised once, and the object is removed at
// once or after a grey fade-out. A non-lethal hit spawns the hit effect and flashes the listed
// renderers.
class Health : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Health>& t);

    float _maxPoints = 0;
    float _debugCurrentPoints = 0;  // mirror for the inspector; never read
    bool _isBlinkOnDamage = false;
    bool _isGrayOnDie = false;
    std::vector<Engine::Ptr<Engine::RenderView>> _renderer;
    Engine::Ptr<Engine::SceneObject> _hitEffect;    // template; may be empty
    Engine::Ptr<Engine::SceneObject> _deathEffect;  // template; may be empty
    Engine::Event<> Died;
    Engine::Event<> Damaged;
    Engine::Event<> PointsChanged;

    float CurrentPoints() const { return _currentPoints; }
    // Raises PointsChanged; never kills, whatever the value.
    void CurrentPoints(float value);
    float MaxPoints() const { return _maxPoints; }
    // Raises nothing and leaves the current points alone.
    void MaxPoints(float value) { _maxPoints = value; }

    void ApplyDamage(float damagePoints);
    // Up to the maximum; a dead object is not checked for.
    void Heal(float healPoints);
    // With needRefill the current points become the new maximum; otherwise they may now exceed it.
    void SetMaxPoints(float newMaxPoints, bool needRefill = false);

    void OnCreated() override;

private:
    void Spawn(const Engine::Ptr<Engine::SceneObject>& effect);
    void Blink();
    void GrayFadeoutDeath();
    void ImmediateDeath();

    Engine::Tweening::Tween _colorTween;
    Engine::Ptr<UnitRootView> _botRoot;
    float _currentPoints = 0;
};

}  // namespace Tarn::Gameplay
