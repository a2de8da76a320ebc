#pragma once
#include "AI/Machine/AIState.h"
#include "Engine/Animation/AnimationController.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
class NavAgent;
class ParticleEffect;
}  // namespace Engine

class Gatherer;
class EnemyDetector;

// The gatherer runs from the beast its detector holds: it drops its load, speeds up and keeps
// heading for points further away from the beast.
class Flee : public AIState {
public:
    Flee(Gatherer& gatherer, Engine::NavAgent* navMeshAgent, EnemyDetector* enemyDetector,
         Engine::AnimationController* animator, Engine::ParticleEffect* particleSystem);

    void OnEnter() override;
    void Tick() override;
    void OnExit() override;

    // FLEE_DISTANCE further from the beast, on the navigation mesh within 10 units of that spot;
    // the gatherer's own position when the mesh is not near.
    Engine::Vec3 GetRandomPoint() const;

private:
    Gatherer* _gatherer;
    Engine::Ptr<Engine::NavAgent> _navMeshAgent;
    Engine::Ptr<EnemyDetector> _enemyDetector;
    Engine::Ptr<Engine::AnimationController> _animator;
    Engine::Ptr<Engine::ParticleEffect> _particleSystem;

public:
    static const Engine::AnimationParamId FleeHash;

private:
    float _initialSpeed = 0;

public:
    static constexpr float FLEE_SPEED = 6;
    static constexpr float FLEE_DISTANCE = 5;
};
