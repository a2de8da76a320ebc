/*
 * Makes a gatherer run from danger: entering prepares the agent, drops the load and starts the
 * effects, ticking picks a new point whenever the last is nearly reached, and leaving restores the
 * speed and switches the agent off.
 */
#include "AI/Beasts/Flee.h"

#include "AI/Beasts/EnemyDetector.h"
#include "AI/Gatherers/Gatherer.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/Navigation.h"
#include "Engine/Rendering/ParticleEffect.h"

const Engine::AnimationParamId Flee::FleeHash = Engine::AnimationController::ParamId("Flee");

Flee::Flee(Gatherer& gatherer, Engine::NavAgent* navMeshAgent, EnemyDetector* enemyDetector,
           Engine::AnimationController* animator, Engine::ParticleEffect* particleSystem)
    : _gatherer(&gatherer),
      _navMeshAgent(navMeshAgent),
      _enemyDetector(enemyDetector),
      _animator(animator),
      _particleSystem(particleSystem) {}

void Flee::OnEnter() {
    Engine::NavAgent* agent = _navMeshAgent.Get();
    if (agent) agent->SetEnabled(true);
    _gatherer->DropAllResources();
    if (Engine::AnimationController* animator = _animator.Get()) animator->SetParam(FleeHash, true);
    if (agent) {
        // Saved before the override; the other way round, OnExit would restore FLEE_SPEED.
        _initialSpeed = agent->speed();
        agent->SetSpeed(FLEE_SPEED);
    }
    if (Engine::ParticleEffect* effect = _particleSystem.Get()) effect->Play();
}

void Flee::Tick() {
    Engine::NavAgent* agent = _navMeshAgent.Get();
    if (agent && agent->remainingDistance() < 1) agent->SetDestination(GetRandomPoint());
}

Engine::Vec3 Flee::GetRandomPoint() const {
    const Engine::Vec3 position = _gatherer->transform().position();
    const EnemyDetector* detector = _enemyDetector.Get();
    // Without a detector, or with no beast held, the direction leads away from the world origin.
    const Engine::Vec3 away = position - (detector ? detector->GetNearestBeastPosition() : Engine::Vec3{});
    const float length = away.Length();
    // Guards the division when both stand on the same spot; the candidate is then the gatherer's
    // own position.
    const Engine::Vec3 direction = length < 0.00001f ? Engine::Vec3{} : away / length;
    // A gatherer at (4, 0, 0) and a beast at (1, 0, 0) give direction (1, 0, 0) and the candidate
    // (9, 0, 0).
    const Engine::Vec3 candidate = position + direction * FLEE_DISTANCE;
    return Engine::Navigation::NearestPoint(candidate, 10, Engine::Navigation::AllAreas).value_or(position);
}

void Flee::OnExit() {
    if (Engine::NavAgent* agent = _navMeshAgent.Get()) {
        agent->SetSpeed(_initialSpeed);
        agent->SetEnabled(false);
    }
    if (Engine::AnimationController* animator = _animator.Get()) animator->SetParam(FleeHash, false);
}
