/*
 * Steers one unit each frame through the agent that BotRoot holds. On creation it notes the
 * agent's avoidance and the unit's side; each frame it picks a destination from the target that
 * BotFightHub holds, sets the avoidance to match, and moves the unit by hand while exitBoat is
 * set. ExitBoat, the jump trigger and JumpEnd lead the unit ashore, the last handing it to the
 * agent.
 */
#include "Game/Units/BotMovement.h"

#include <algorithm>

#include "Engine/Animation/AnimationController.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Physics/Collider.h"
#include "Game/Units/BotConfig.h"
#include "Game/Combat/BotFightHub.h"
#include "Game/Units/BotRoot.h"
#include "Game/Combat/Building.h"
#include "Game/Match/GameController.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameplaySettings.h"

using HaldenScripts::GameController;

namespace {

constexpr float kExitBoatSpeed = 3;  // units per second, straight off the boat

// Treats a disabled agent like a missing one, so a single null check covers both cases for the
// callers.
Engine::NavAgent* LiveAgent(const BotRoot& root) {
    Engine::NavAgent* agent = root.agent.Get();
    return agent && agent->IsActiveAndEnabled() ? agent : nullptr;
}

}  // namespace

void BotMovement::Reflect(Engine::TypeBuilder<BotMovement>& t) {
    // Schedule names AllowMove, ExitBoatDelay and RandomJump by string, so renaming one means
    // changing its call too.
    t.Field("_botRoot", &BotMovement::_botRoot, "the unit root on the same object")
        .Field("_canMove", &BotMovement::_canMove, "the unit may chase its target")
        .Field("_was", &BotMovement::_was, "the delayed start of an enemy has been scheduled")
        .Method("RestartPos", &BotMovement::RestartPos)
        .Method("ExitBoat", &BotMovement::ExitBoat)
        .Method("ExitBoatDelay", &BotMovement::ExitBoatDelay)
        .Method("RandomJump", &BotMovement::RandomJump)
        .Method("JumpEnd", &BotMovement::JumpEnd)
        .Method("AllowMove", &BotMovement::AllowMove);
}

void BotMovement::OnCreated() {
    _botRoot = Get<BotRoot>();
    // Read before the first frame, because AvoidAsWalking may lower the agent's value and the
    // authored one would be lost.
    if (const Engine::NavAgent* agent = Get<Engine::NavAgent>()) _walkingAvoidance = agent->avoidance();
    GameController::WinEvent.Add(this, &BotMovement::RestartPos);
    GameController::LoseEvent.Add(this, &BotMovement::RestartPos);
    // The group decides the side, as it does for the root (whichever of the two starts first).
    const BotConfig* config = FindInParents<BotConfig>();
    const bool enemy = config ? config->enemy : (_botRoot && _botRoot->enemy);
    if (enemy) _canMove = false;
}

void BotMovement::OnDestroyed() {
    GameController::WinEvent.Remove(this, &BotMovement::RestartPos);
    GameController::LoseEvent.Remove(this, &BotMovement::RestartPos);
}

void BotMovement::OnFrame() {
    BotRoot* root = _botRoot.Get();
    // A dead unit must stop here: BotRoot::Dead has set its avoidance to None, which
    // AvoidAsWalking could overwrite.
    if (!root || root->dead) return;
    GameController* gc = root->Controller();
    if (gc && (gc->win || gc->lose)) return;
    if (root->botConfig && root->botConfig->staticBot) return;

    Engine::AnimationController* animator = root->animator.Get();
    Engine::NavAgent* agent = LiveAgent(*root);
    if (animator) animator->SetParam("WalkFloat", agent ? agent->velocity().Length() : 0.0f);

    BotFightHub* fight = root->botFight.Get();
    bool walking = false;
    if (fight && !fight->attackRange && !root->onBoat && !GameController::MergeStage && agent) {
        if (BotRoot* target = fight->_closestEnemy.Get()) {
            // _was lets an enemy start its timer just once, at its first target; otherwise each
            // waiting frame would schedule another.
            if (root->enemy && !_was) {
                _was = true;
                Engine::Vec2 range{1, 2};
                if (auto* settings = Tarn::Utilities::CommonGameplayFacade::_gameData()) range = settings->botMoveStartDelay;
                Schedule("AllowMove", Engine::Random::Range(range.x, range.y));
            }
            if (_canMove) {
                agent->SetDestination(target->transform().position());
                walking = true;
            }
        } else {
            // With no target the unit's own position becomes the goal, which ends any walk still
            // under way.
            agent->SetDestination(transform().position());
        }
    }

    // Once no enemies are counted, a player unit heads for the closest building, and this goal
    // replaces the one set above.
    if (fight && !root->enemy && gc && gc->countEnemy == 0)
        if (Building* building = fight->_closestBuilding.Get())
            if (agent) {
                agent->SetDestination(building->transform().position());
                walking = !fight->attackRange;
            }
    if (agent) AvoidAsWalking(*agent, walking);

    if (root->exitBoat) {
        // Comes after the agent's speed was written, so WalkFloat ends at 1 while the unit is
        // moved by hand. At 3 units per second a 0.02 s frame moves it 0.06 units.
        transform().Move(transform().forward() * (kExitBoatSpeed * Engine::Time::Delta()), Engine::Space::World);
        if (animator) animator->SetParam("WalkFloat", 1.0f);
    }
}

void BotMovement::AvoidAsWalking(Engine::NavAgent& agent, bool walking) {
    // The minimum can lower the avoidance but not raise it: an agent authored below Low keeps its
    // own level when standing.
    const Engine::NavAvoidance wanted = walking ? _walkingAvoidance : std::min(_walkingAvoidance, Engine::NavAvoidance::Low);
    if (agent.avoidance() != wanted) agent.SetAvoidance(wanted);
}

void BotMovement::AllowMove() { _canMove = true; }

void BotMovement::RestartPos() {
    if (BotRoot* root = _botRoot.Get())
        if (Engine::NavAgent* agent = LiveAgent(*root)) agent->SetDestination(transform().position());
}

void BotMovement::ExitBoat() { Schedule("ExitBoatDelay", Engine::Random::Range(0.01f, 0.4f)); }

void BotMovement::ExitBoatDelay() {
    if (BotRoot* root = _botRoot.Get()) root->exitBoat = true;
}

void BotMovement::OnTriggerBegin(Engine::Collider& other) {
    if (other.HasTag("Jump")) Schedule("RandomJump", Engine::Random::Range(0.01f, 0.2f));
}

void BotMovement::RandomJump() {
    if (BotRoot* root = _botRoot.Get())
        if (Engine::AnimationController* animator = root->animator.Get()) animator->Trigger("Jump");
}

void BotMovement::JumpEnd() {
    BotRoot* root = _botRoot.Get();
    if (!root) return;
    root->exitBoat = false;
    // Uses the agent directly, since LiveAgent would give null for the disabled one that is to be
    // enabled here.
    if (Engine::NavAgent* agent = root->agent.Get()) agent->SetEnabled(true);
}

ENGINE_REGISTER(BotMovement, Engine::Component)
