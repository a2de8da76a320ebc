/*
 * Holds the state of one unit and links its parts. Creation caches the components on the object
 * and its parents and settles the side; the first frame then copies the unit's numbers from the
 * catalogue and subscribes to events. From there StartFightEvent makes an enemy grow to its size,
 * blows arrive through GiveDamage, and Health's Died event leads to Dead. BotMovement reads the
 * flags and the agent kept here.
 */
#include "Game/Units/BotRoot.h"

#include <algorithm>
#include <string>

#include "Engine/Animation/AnimationController.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Guarded.h"
#include "Engine/Log/Log.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Game/Units/BotConfig.h"
#include "Game/Units/BotData.h"
#include "Game/Combat/BotFightHub.h"
#include "Game/Board/BotMergeHub.h"
#include "Game/Units/BotMovement.h"
#include "Game/Match/GameController.h"
#include "Game/Match/Linker.h"
#include "Tarn/Gameplay/Health.h"
#include "Tarn/Utilities/TarnHaptic.h"
#include "Tarn/Utilities/TarnSound.h"

using HaldenScripts::GameController;

namespace {

// The body collider is the capsule; a unit may carry other colliders (a trigger for jumps).
Engine::Collider* FindCapsule(const Engine::SceneObject& object) {
    Engine::Collider* first = nullptr;
    for (Engine::Collider* c : object.GetAll<Engine::Collider>()) {
        if (c->shape() == Engine::ColliderShape::Capsule) return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace

void BotRoot::Reflect(Engine::TypeBuilder<BotRoot>& t) {
    Engine::RegisterEnum<AttackType>({{"melee", 0}, {"range", 1}});
    t.Field("enemy", &BotRoot::enemy, "enemy side; copied from BotConfig on creation")
        .Field("attackType", &BotRoot::attackType, "kind of the unit")
        .Field("level", &BotRoot::level, "level of the unit: its index in its catalogue row")
        .Field("agent", &BotRoot::agent, "navigation agent on the same object")
        .Field("animator", &BotRoot::animator, "animation controller on the same object")
        .Field("colliderChar", &BotRoot::colliderChar, "the unit's body collider")
        .Field("botFight", &BotRoot::botFight, "combat component on the same object")
        .Field("botMerge", &BotRoot::botMerge, "merge-board component on the object or a parent; empty for enemies")
        .Field("botMovement", &BotRoot::botMovement, "movement component on the same object")
        .Field("botConfig", &BotRoot::botConfig, "side marker on the object or a parent")
        .Field("health", &BotRoot::health, "Health on the same object")
        .Field("redMat", &BotRoot::redMat, "material of enemy units")
        .Field("blueHit", &BotRoot::blueHit, "effect played when a player unit lands a blow")
        .Field("redHit", &BotRoot::redHit, "effect played when an enemy unit lands a blow")
        .Field("levelBadge", &BotRoot::levelBadge, "level badge over the unit, hidden once it dies")
        .Field("damage", &BotRoot::damage, "damage per blow or projectile; from the catalogue")
        .Field("speed", &BotRoot::speed, "navigation speed; from the catalogue")
        .Field("onBoat", &BotRoot::onBoat, "the unit stands on a launched boat")
        .Field("dead", &BotRoot::dead, "the unit has died")
        .Field("exitBoat", &BotRoot::exitBoat, "the unit is walking off its boat")
        .Field("linker", &BotRoot::linker, "the level hub (found on creation)")
        .Field("_startScale", &BotRoot::_startScale, "an enemy unit's authored local scale")
        .Method("InitData", &BotRoot::InitData)
        .Method("StartScaled", &BotRoot::StartScaled)
        .Method("ScaleEnemy", &BotRoot::ScaleEnemy)
        .Method("AddGreenToList", &BotRoot::AddGreenToList)
        .Method("GiveDamage", &BotRoot::GiveDamage)
        .Method("Dead", &BotRoot::Dead)
        .Method("Dance", &BotRoot::Dance);
}

Engine::Material* BotRoot::EnemyMaterial() const { return redMat.Get(); }

GameController* BotRoot::Controller() const {
    // The hub may be missing or not yet filled, so the scene is searched in that case. The result
    // can still be null, and callers check for it.
    if (HaldenScripts::Linker* l = linker.Get())
        if (GameController* gc = l->gameController.Get()) return gc;
    return Engine::Scene::FindFirst<GameController>();
}

void BotRoot::OnCreated() {
    agent = Get<Engine::NavAgent>();
    animator = Get<Engine::AnimationController>();
    colliderChar = FindCapsule(sceneObject());
    health = Get<Tarn::Gameplay::Health>();
    botFight = Get<BotFightHub>();
    botMovement = Get<BotMovement>();
    botConfig = FindInParents<BotConfig>();
    botMerge = FindInParents<BotMergeHub>();
    linker = Engine::Scene::FindFirst<HaldenScripts::Linker>();
    // Without a group to say otherwise the authored side stands.
    if (BotConfig* config = botConfig.Get()) enemy = config->enemy;
}

void BotRoot::OnFirstFrame() {
    InitData();
    if (Tarn::Gameplay::Health* h = health.Get()) h->Died.Add(this, &BotRoot::Dead);
    if (enemy) {
        // The authored scale has to be saved before it is zeroed, as ScaleEnemy grows the unit
        // back to this value.
        _startScale = transform().localScale();
        transform().SetLocalScale({0, 0, 0});
        GameController::StartFightEvent.Add(this, &BotRoot::StartScaled);
    }
    _subscribed = true;
}

void BotRoot::OnDestroyed() {
    // A unit destroyed before its first frame has added no handlers, so there are none to remove.
    if (!_subscribed) return;
    if (Tarn::Gameplay::Health* h = health.Get()) h->Died.Remove(this, &BotRoot::Dead);
    // Relies on enemy having kept the value it had on the first frame; a change in between would
    // leave the handler subscribed.
    if (enemy) GameController::StartFightEvent.Remove(this, &BotRoot::StartScaled);
}

// Takes damage, speed and health from the catalogue entry for the unit's kind and level. If the
// controller, the catalogue or the row is missing or empty, it logs an error and the authored
// numbers stand. An enemy is entered in enemyList in either case, so a second call would list it
// twice.
void BotRoot::InitData() {
    GameController* gc = Controller();
    const BotData* catalogue = gc ? gc->botData.Get() : nullptr;
    const std::vector<UnitData>* row = nullptr;
    if (catalogue) row = attackType == AttackType::range ? &catalogue->unitsRange : &catalogue->unitsMelee;
    const char* kind = attackType == AttackType::range ? "ranged" : "melee";

    if (!row || row->empty()) {
        Engine::Log::Error("BotRoot: " + sceneObject().name() + " (" + kind + ", level " + std::to_string(level) +
                           ") finds " + (catalogue ? "an empty catalogue row" : "no unit catalogue") +
                           "; its numbers stay as authored");
    } else {
        int32_t index = level;
        if (index < 0 || index >= int32_t(row->size())) {
            // With 5 entries, level 7 uses index 4 and level -1 uses index 0; the level field
            // itself is left alone. The row is known not to be empty here, so the upper bound is
            // at least 0, as std::clamp needs.
            index = std::clamp(index, int32_t(0), int32_t(row->size()) - 1);
            Engine::Log::Error("BotRoot: " + sceneObject().name() + " has level " + std::to_string(level) +
                               ", which the " + kind + " row of the catalogue does not have; using level " +
                               std::to_string(index));
        }
        const UnitData& entry = (*row)[size_t(index)];
        damage = entry.damage;
        speed = entry.speed;
        // A bad catalogue entry must not keep the unit out of the match.
        if (Tarn::Gameplay::Health* h = health.Get())
            Engine::Guarded([&] { return "BotRoot " + sceneObject().name(); },
                            [&] { h->SetMaxPoints(entry.health, true); });
        if (Engine::NavAgent* a = agent.Get()) a->SetSpeed(speed);
    }

    if (enemy) {
        if (gc) gc->enemyList.emplace_back(this);
        const bool still = botConfig && botConfig->staticBot;
        // A static enemy keeps its agent as authored. Player units are not enabled here;
        // BotMovement::JumpEnd does that at the end of their jump.
        if (!still)
            if (Engine::NavAgent* a = agent.Get()) a->SetEnabled(true);
    }
}

// The random delay makes the enemies grow at different moments instead of all together.
void BotRoot::StartScaled() { Schedule("ScaleEnemy", Engine::Random::Range(0.05f, 0.5f)); }

void BotRoot::ScaleEnemy() { Engine::Tweening::Scale(transform(), _startScale, 1); }

// InitData lists enemies by itself; a player unit joins its list through this call, which adds an
// entry each time.
void BotRoot::AddGreenToList() {
    if (GameController* gc = Controller()) gc->greenList.emplace_back(this);
}

void BotRoot::GiveDamage(float damaged) {
    // A blow on a dead unit is dropped, so it plays no hit animation and takes no more damage.
    if (dead) return;
    if (Engine::AnimationController* a = animator.Get()) a->PlayState("GivenDamage", 1);
    if (Tarn::Gameplay::Health* h = health.Get()) h->ApplyDamage(damaged);
    if (!enemy) return;
    // A punch starts from the current scale, so a second one begun midway would take a swollen
    // size as its base. The strength is relative: a unit at scale 1 is punched by about 0.29, one
    // at 3.5 by 1.
    if (!_punchTween.IsPlaying())
        _punchTween = Engine::Tweening::PunchScale(transform(), transform().localScale() / 3.5f, 0.2f, 10, 1);
    Tarn::TarnHaptic::HapticMedium();
}

void BotRoot::Dead() {
    // BotMovement::OnFrame and GiveDamage test this flag and leave the unit alone from now on.
    dead = true;
    Tarn::TarnSound::Play("Death");
    // A fallen unit's badge would only crowd the badges of those still fighting.
    if (Engine::SceneObject* badge = levelBadge.Get()) badge->SetActive(false);
    if (Engine::AnimationController* a = animator.Get()) a->Trigger("Dead");
    // The agent stays enabled but has no speed, avoids no one and has no radius, so the body takes
    // up no room among the living units.
    if (Engine::NavAgent* a = agent.Get()) {
        a->SetSpeed(0);
        a->SetAvoidance(Engine::NavAvoidance::None);
        a->SetRadius(0);
    }
}

void BotRoot::Dance() {
    const bool second = Engine::Random::Range(0, 2) == 1;
    // Looks on the object itself when the cached controller is empty, as it is before OnCreated
    // has run.
    if (Engine::AnimationController* a = animator ? animator.Get() : Get<Engine::AnimationController>())
        a->PlayState(second ? "Dance2" : "Dance1");
}

ENGINE_REGISTER(BotRoot, Engine::Component)
