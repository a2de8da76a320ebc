/*
 * Looks up a stockpile on entry, hands it to the gatherer and sends the navigation agent there; on
 * exit the agent and the walk parameter are switched off. The stored pointer is what the unloading
 * state later adds to.
 */
#include "AI/Gatherers/ReturnToStockpile.h"

#include "AI/Gatherers/Gatherer.h"
#include "AI/Gatherers/StockPile.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Log.h"
#include "Engine/Navigation/NavAgent.h"

const Engine::AnimationParamId ReturnToStockpile::Speed = Engine::AnimationController::ParamId("Speed");

ReturnToStockpile::ReturnToStockpile(Gatherer& gatherer, Engine::NavAgent* navMeshAgent, Engine::AnimationController* animator)
    : _gatherer(&gatherer), _navMeshAgent(navMeshAgent), _animator(animator) {}

void ReturnToStockpile::OnEnter() {
    StockPile* stockPile = Engine::Scene::FindFirst<StockPile>();
    // Stored before the check, so a failed search also clears the pile of an earlier trip.
    _gatherer->StockPile = stockPile;
    if (!stockPile) {
        Engine::Log::Error("Gatherer " + _gatherer->sceneObject().name() + " has no StockPile in the scene to return to");
        return;
    }
    if (Engine::NavAgent* agent = _navMeshAgent.Get()) {
        agent->SetEnabled(true);
        agent->SetDestination(stockPile->transform().position());
    }
    if (Engine::AnimationController* animator = _animator.Get()) animator->SetParam(Speed, 1.0f);
}

void ReturnToStockpile::OnExit() {
    // Runs after an entry that returned early too, so nothing here may rely on the walk having
    // started.
    if (Engine::NavAgent* agent = _navMeshAgent.Get()) agent->SetEnabled(false);
    if (Engine::AnimationController* animator = _animator.Get()) animator->SetParam(Speed, 0.0f);
}
