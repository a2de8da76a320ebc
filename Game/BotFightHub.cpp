/*
 * Publishes the unit's target, projectile and range fields to reflection together with its two
 * attack methods, and links the component to the BotRoot on its own object when it is created.
 * Other code reads the current targets through the two accessors.
 */
#include "Game/BotFightHub.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Game/BotRoot.h"
#include "Game/Building.h"
#include "Game/ProjectileHub.h"

void BotFightHub::Reflect(Engine::TypeBuilder<BotFightHub>& t) {
    t.Field("_botRoot", &BotFightHub::_botRoot)
        .Field("_closestEnemy", &BotFightHub::_closestEnemy)
        .Field("_closestBuilding", &BotFightHub::_closestBuilding)
        .Field("spawnPosProjectile", &BotFightHub::spawnPosProjectile)
        .Field("projectile", &BotFightHub::projectile)
        .Field("attackRange", &BotFightHub::attackRange)
        .Field("_attackbuilding", &BotFightHub::_attackbuilding)
        .Method("Attack", &BotFightHub::Attack)
        .Method("RangeAttack", &BotFightHub::RangeAttack);
}

// The handle is resolved on each call, so a caller should test the result for null and fetch it
// again rather than keep the pointer.
BotRoot* BotFightHub::CurrentEnemy() const { return _closestEnemy.Get(); }
Building* BotFightHub::CurrentBuilding() const { return _closestBuilding.Get(); }

void BotFightHub::OnCreated() { _botRoot = Get<BotRoot>(); }

// The combat itself comes with the next change; until then a unit only holds its targets.
void BotFightHub::OnFirstFrame() {}
void BotFightHub::OnFrame() {}
void BotFightHub::SearchTargets() {}
void BotFightHub::Attack() {}
void BotFightHub::RangeAttack() {}
Engine::Routine BotFightHub::SearchLoop() { co_return; }

ENGINE_REGISTER(BotFightHub, Engine::Component)
