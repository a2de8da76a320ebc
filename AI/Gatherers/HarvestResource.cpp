/*
 * Moves units from the gatherer's target to its load, one per timed interval.
 */
#include "AI/Gatherers/HarvestResource.h"

#include "AI/Gatherers/GatherableResource.h"
#include "AI/Gatherers/Gatherer.h"
#include "Engine/Core/Time.h"

const Engine::AnimationParamId HarvestResource::Harvest = Engine::AnimationController::ParamId("Harvest");

void HarvestResource::Tick() {
    const float now = Engine::Time::Now();
    if (!_gatherer->Target || now < _nextTakeResourceTime) return;
    // Counted from now, so a long frame yields one unit, not a burst of missed ones.
    _nextTakeResourceTime = now + 1 / _resourcesPerSecond;
    _gatherer->TakeFromTarget();
    if (Engine::AnimationController* animator = _animator.Get()) animator->Trigger(Harvest);
}
