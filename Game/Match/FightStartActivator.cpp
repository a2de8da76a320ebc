/*
 * Listens for the fight start while the component exists and then switches its listed objects on.
 */
#include "Game/Match/FightStartActivator.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Match/GameController.h"

using HaldenScripts::GameController;

void FightStartActivator::Reflect(Engine::TypeBuilder<FightStartActivator>& t) {
    t.Field("targets", &FightStartActivator::targets, "objects switched on when the fight starts");
}

void FightStartActivator::OnCreated() { GameController::StartFightEvent.Add(this, &FightStartActivator::Activate); }

void FightStartActivator::OnDestroyed() { GameController::StartFightEvent.Remove(this, &FightStartActivator::Activate); }

// Empty entries are skipped. Nothing here switches objects off, so a target has to start inactive
// for this to have an effect.
void FightStartActivator::Activate() {
    for (auto& target : targets)
        if (Engine::SceneObject* o = target.Get()) o->SetActive(true);
}

ENGINE_REGISTER(FightStartActivator, Engine::Component)
