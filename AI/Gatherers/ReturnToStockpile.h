#pragma once
#include "AI/Machine/AIState.h"
#include "Engine/Animation/AnimationController.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class NavAgent;
}  // namespace Engine

class Gatherer;

// Walks the gatherer to the scene's stockpile.
class ReturnToStockpile : public AIState {
public:
    ReturnToStockpile(Gatherer& gatherer, Engine::NavAgent* navMeshAgent, Engine::AnimationController* animator);

    // Without a stockpile in the scene the error is logged and the gatherer waits where it is.
    void OnEnter() override;
    void Tick() override {}
    void OnExit() override;

private:
    Gatherer* _gatherer;
    Engine::Ptr<Engine::NavAgent> _navMeshAgent;
    Engine::Ptr<Engine::AnimationController> _animator;

public:
    static const Engine::AnimationParamId Speed;
};
