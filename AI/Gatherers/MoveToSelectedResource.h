#pragma once
#include "AI/Machine/AIState.h"
#include "Engine/Animation/AnimationController.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
class NavAgent;
}  // namespace Engine

class Gatherer;

// Walks the gatherer to its Target and counts how long it has not moved at all.
class MoveToSelectedResource : public AIState {
public:
    MoveToSelectedResource(Gatherer& gatherer, Engine::NavAgent* navMeshAgent, Engine::AnimationController* animator);

    void OnEnter() override;
    void Tick() override;
    void OnExit() override;

private:
    Gatherer* _gatherer;
    Engine::Ptr<Engine::NavAgent> _navMeshAgent;
    Engine::Ptr<Engine::AnimationController> _animator;

public:
    static const Engine::AnimationParamId Speed;

private:
    Engine::Vec3 _lastPosition{};

public:
    float TimeStuck = 0;
};
