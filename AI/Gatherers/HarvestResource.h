/*
 * A state that paces harvesting with its own clock and leaves the transfer to the gatherer.
 */
#pragma once
#include "AI/Machine/AIState.h"
#include "Engine/Animation/AnimationController.h"
#include "Engine/Core/Ptr.h"

class Gatherer;

// Takes from the gatherer's Target at a fixed rate.
class HarvestResource : public AIState {
public:
    HarvestResource(Gatherer& gatherer, Engine::AnimationController* animator)
        : _gatherer(&gatherer), _animator(animator) {}

    void OnEnter() override {}
    void Tick() override;
    void OnExit() override {}

private:
    Gatherer* _gatherer;
    Engine::Ptr<Engine::AnimationController> _animator;
    float _resourcesPerSecond = 3;
    // Not reset on entry, so re-entering cannot shorten the wait; 0 lets the first take through at
    // once.
    float _nextTakeResourceTime = 0;

public:
    static const Engine::AnimationParamId Harvest;
};
