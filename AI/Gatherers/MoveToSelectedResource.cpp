/*
 * Steers the gatherer to its target through the navigation agent, which is enabled on entry and
 * disabled on exit along with the walk parameter. Ticks do no steering: they compare the position
 * with the one kept from the tick before and add standing time to TimeStuck.
 */
#include "AI/Gatherers/MoveToSelectedResource.h"

#include "AI/Gatherers/GatherableResource.h"
#include "AI/Gatherers/Gatherer.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavAgent.h"

const Engine::AnimationParamId MoveToSelectedResource::Speed = Engine::AnimationController::ParamId("Speed");

MoveToSelectedResource::MoveToSelectedResource(Gatherer& gatherer, Engine::NavAgent* navMeshAgent,
                                               Engine::AnimationController* animator)
    : _gatherer(&gatherer), _navMeshAgent(navMeshAgent), _animator(animator) {}

void MoveToSelectedResource::OnEnter() {
    // Cleared per walk only, so pauses within one walk add up: 0.5 s and 0.7 s give 1.2 s.
    TimeStuck = 0;
    if (Engine::NavAgent* agent = _navMeshAgent.Get()) {
        agent->SetEnabled(true);
        // Set once per entry; a Target changed during the walk is not followed.
        if (GatherableResource* target = _gatherer->Target.Get()) agent->SetDestination(target->transform().position());
    }
    if (Engine::AnimationController* animator = _animator.Get()) animator->SetParam(Speed, 1.0f);
}

void MoveToSelectedResource::Tick() {
    const Engine::Vec3 position = _gatherer->transform().position();
    // Exactly the same spot: an agent that creeps, however slowly, is not stuck.
    if (Engine::Vec3::Distance(position, _lastPosition) <= 0) TimeStuck += Engine::Time::Delta();
    _lastPosition = position;
}

void MoveToSelectedResource::OnExit() {
    if (Engine::NavAgent* agent = _navMeshAgent.Get()) agent->SetEnabled(false);
    if (Engine::AnimationController* animator = _animator.Get()) animator->SetParam(Speed, 0.0f);
}
