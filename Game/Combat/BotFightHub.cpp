/*
 * Two loops share the target pointers: a routine refreshes them every 0.1 s, while the frame
 * update measures the distance to them, sets attackRange and turns the unit. The frame update also
 * switches the "Attack" animation parameter, and the animations in turn call Attack or RangeAttack
 * by name, which read the same pointers again at the moment of the blow. Buildings come into play
 * when the controller's countEnemy is 0. Targets are held through Engine::Ptr and looked up at
 * each use, because a target can disappear between search, frame and blow.
 */
#include "Game/Combat/BotFightHub.h"

#include <string>

#include "Engine/Animation/AnimationController.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Wait.h"
#include "Engine/Log/Log.h"
#include "Engine/Math/Quat.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Game/Units/BotRoot.h"
#include "Game/Combat/Building.h"
#include "Game/Match/GameController.h"
#include "Game/Combat/ProjectileHub.h"
#include "Game/Combat/TargetCandidates.h"
#include "Tarn/Utilities/TarnSound.h"

using HaldenScripts::GameController;

namespace {

constexpr float kSearchPeriod = 0.1f;
// Squared distance a target must beat: nothing beyond about 31.6 units is ever chosen.
constexpr float kSearchReach = 999;
// Plain distances, unlike the squared search reach. A melee unit 2 units from its target reaches a
// building (2 < 3) but not another unit (2 >= 1.6).
constexpr float kMeleeUnitRange = 1.6f;
constexpr float kMeleeBuildingRange = 3;
constexpr float kRangedRange = 10;
constexpr float kTurnDegreesPerSecond = 100;

// Without a controller this gives 0, which the callers read as no enemy left.
int32_t EnemiesLeft(const GameController* gc) { return gc ? gc->countEnemy : 0; }

}  // namespace

void BotFightHub::Reflect(Engine::TypeBuilder<BotFightHub>& t) {
    t.Field("_botRoot", &BotFightHub::_botRoot, "the unit root on the same object (found on creation)")
        .Field("_closestEnemy", &BotFightHub::_closestEnemy, "current target unit of the other side")
        .Field("_closestBuilding", &BotFightHub::_closestBuilding, "current target building (player units only)")
        .Field("spawnPosProjectile", &BotFightHub::spawnPosProjectile, "where projectiles leave a ranged unit")
        .Field("projectile", &BotFightHub::projectile, "projectile template of a ranged unit")
        .Field("attackRange", &BotFightHub::attackRange, "the current target is within attack range")
        .Field("_attackbuilding", &BotFightHub::_attackbuilding, "the unit has started attacking a building")
        .Method("Attack", &BotFightHub::Attack)
        .Method("RangeAttack", &BotFightHub::RangeAttack);
}

BotRoot* BotFightHub::CurrentEnemy() const { return _closestEnemy.Get(); }
Building* BotFightHub::CurrentBuilding() const { return _closestBuilding.Get(); }

void BotFightHub::OnCreated() { _botRoot = Get<BotRoot>(); }

void BotFightHub::OnFirstFrame() {
    StartRoutine(SearchLoop());
    // Written whether the agent is on or off: it keeps the value for when it joins the crowd.
    const int priority = Engine::Random::Range(0, 10000);
    if (BotRoot* root = _botRoot.Get())
        if (Engine::NavAgent* agent = root->agent.Get()) agent->SetAvoidancePriority(priority);
}

// The wait comes first, so the first search runs about 0.1 s after the first frame. The loop has
// no exit of its own.
Engine::Routine BotFightHub::SearchLoop() {
    for (;;) {
        co_await Engine::Wait(kSearchPeriod);
        SearchTargets();
    }
}

void BotFightHub::SearchTargets() {
    BotRoot* root = _botRoot.Get();
    if (!root) return;
    GameController* gc = root->Controller();
    if (!gc) return;
    const Engine::Vec3 own = transform().position();

    // Units of the enemy side skip this block, so the search never gives them a building.
    if (!root->enemy) {
        _buildingSnapshot.assign(gc->buildingRed.begin(), gc->buildingRed.end());
        float best = kSearchReach;
        for (const auto& entry : _buildingSnapshot) {
            Building* building = entry.Get();
            if (!building || building->destroyed) continue;
            const float d = Engine::Vec3::SqrDistance(building->transform().position(), own);
            // Both sides are squared: a building 20 units away gives 400 and qualifies, one 32
            // units away gives 1024 and does not. The strict test keeps the earlier of two equally
            // near buildings.
            if (d < best) {
                _closestBuilding = building;
                best = d;
            }
        }
    }

    // Each side searches the other's list. When nothing qualifies the old target stays, even a
    // dead one, so users of _closestEnemy test dead themselves where it matters.
    const auto& list = root->enemy ? gc->greenList : gc->enemyList;
    if (BotRoot* closest = TargetCandidates::Of(list).Closest(own, kSearchReach)) _closestEnemy = closest;
}

float BotFightHub::UnitRange(const BotRoot& root) {
    return root.attackType == BotRoot::AttackType::range ? kRangedRange : kMeleeUnitRange;
}

float BotFightHub::BuildingRange(const BotRoot& root) {
    return root.attackType == BotRoot::AttackType::range ? kRangedRange : kMeleeBuildingRange;
}

// The targets may be up to a search period old, but the distances are measured anew each frame. A
// dead unit does nothing here, so its animation parameter and rotation stay as they were.
void BotFightHub::OnFrame() {
    BotRoot* root = _botRoot.Get();
    if (!root || root->dead) return;
    const int32_t enemiesLeft = EnemiesLeft(root->Controller());
    const Engine::Vec3 own = transform().position();

    BotRoot* enemy = _closestEnemy.Get();
    if (enemy) attackRange = Engine::Vec3::Distance(own, enemy->transform().position()) < UnitRange(*root);
    Building* building = _closestBuilding.Get();
    // This has to follow the unit test: once no enemy is left, the building's result replaces the
    // one measured to a unit that may still be lying there.
    if (building && enemiesLeft == 0)
        attackRange = Engine::Vec3::Distance(own, building->transform().position()) < BuildingRange(*root);

    if (attackRange && enemy && !enemy->dead) Face(*root, enemy->transform().position());
    if (building && attackRange && !building->destroyed && enemiesLeft == 0) {
        Face(*root, building->transform().position());
        // Attack and RangeAttack require this flag, so no blow goes to a building before the unit
        // has had one within reach and turned toward it.
        _attackbuilding = true;
    }
    if (!attackRange)
        if (Engine::AnimationController* animator = root->animator.Get()) animator->SetParam("Attack", false);
}

void BotFightHub::Face(BotRoot& root, Engine::Vec3 target) {
    if (Engine::AnimationController* animator = root.animator.Get()) animator->SetParam("Attack", true);
    // Repeated each frame while the unit attacks, so that it holds its ground even if movement has
    // set a velocity in the meantime.
    if (Engine::NavAgent* agent = root.agent.Get()) agent->SetVelocity({0, 0, 0});
    Engine::Vec3 direction = target - transform().position();
    // Dropping the height keeps the unit upright when the target stands higher or lower. A target
    // straight above or at the same spot then leaves no direction to look in, hence the length
    // test.
    direction.y = 0;
    if (direction.SqrLength() < 1e-12f) return;
    const Engine::Quat wanted = Engine::Quat::Looking(direction);
    // Scaling by the frame time makes the turn independent of the frame rate: at 60 frames a
    // second a step is about 1.7 degrees, and a quarter turn takes 0.9 s.
    transform().SetRotation(
        Engine::Quat::RotateToward(transform().rotation(), wanted, kTurnDegreesPerSecond * Engine::Time::Delta()));
}

void BotFightHub::Attack() {
    BotRoot* root = _botRoot.Get();
    if (!root) return;
    // Either target may have been removed since the swing began: that blow lands on nothing.
    bool landed = false;
    // _attackbuilding stays set, so the count is read again: if countEnemy is above 0 once more,
    // the building is spared.
    if (_attackbuilding && EnemiesLeft(root->Controller()) == 0)
        if (Building* building = _closestBuilding.Get()) {
            building->Damaged(root->damage);
            landed = true;
        }
    if (BotRoot* enemy = _closestEnemy.Get()) {
        enemy->GiveDamage(root->damage);
        landed = true;
    }
    if (landed) Tarn::TarnSound::Play("SwordHit");
    if (Engine::ParticleEffect* hit = (root->enemy ? root->redHit : root->blueHit).Get()) hit->Play();
}

void BotFightHub::RangeAttack() {
    BotRoot* root = _botRoot.Get();
    if (!root) return;
    BotRoot* enemy = _closestEnemy.Get();
    if (enemy && !enemy->dead) Shoot(*root, enemy->transform());
    if (_attackbuilding && EnemiesLeft(root->Controller()) == 0)
        if (Building* building = _closestBuilding.Get(); building && !building->destroyed)
            Shoot(*root, building->transform());
}

void BotFightHub::Shoot(const BotRoot& root, Engine::Transform& target) {
    const ProjectileHub* shot = projectile.Get();
    // The flag limits the error to one per unit, as the animation would otherwise repeat it with
    // every shot.
    if (!shot) {
        if (!_missingProjectileReported)
            Engine::Log::Error("BotFightHub: " + sceneObject().name() + " shoots without a projectile template");
        _missingProjectileReported = true;
        return;
    }
    const Engine::Transform& from = spawnPosProjectile ? *spawnPosProjectile : transform();
    ProjectileHub* flying = Engine::Instantiate(*shot, from.position(), from.rotation());
    // A new projectile does not fly until StartMove gives it target, damage and side. The side
    // decides which units it can hurt.
    if (flying) flying->StartMove(&target, root.damage, root.enemy);
    Tarn::TarnSound::Play("BowShot");
}

ENGINE_REGISTER(BotFightHub, Engine::Component)
