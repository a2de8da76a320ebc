/*
 * Builds in code what the unit tests play on: settings and a catalogue registered as assets, a
 * level with its controller, an island to walk on, and groups, units and buildings to put there.
 * The constructor fills the shared pointers, Level hands the catalogue to the controller, and Unit
 * picks its animations and arrow by attack kind. Objects whose parts need setting up are made
 * inactive, filled, and switched on last, so their components wake with the fields already set. A
 * unit takes its catalogue numbers on its first frame, so a test runs one frame before reading
 * them.
 */
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationController.h"
#include "Engine/Animation/AnimationControllerAsset.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/NavSurface.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Services/LocalHaptics.h"
#include "Engine/Services/Services.h"
#include "Game/Boats/BoatSpawner.h"
#include "Game/Units/BotConfig.h"
#include "Game/Units/BotData.h"
#include "Game/Combat/BotFightHub.h"
#include "Game/Units/BotMovement.h"
#include "Game/Units/BotRoot.h"
#include "Game/Combat/Building.h"
#include "Game/Combat/ProjectileHub.h"
#include "Game/Match/ConfigLevel.h"
#include "Game/Match/GameController.h"
#include "Game/Match/Linker.h"
#include "Game/Board/MergerHub.h"
#include "Game/Support/GameFixture.h"
#include "Game/Hud/Tutorial.h"
#include "Game/Hud/UIManager.h"
#include "Game/Cameras/ZoomCamera.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/GameplaySettings.h"
#include "Tarn/Core/HapticSettings.h"
#include "Tarn/Gameplay/Health.h"
#include "Tarn/Utilities/TarnHaptic.h"

namespace GameTests {

// One unit to assemble: kind, level (the catalogue index), where it stands, its scale and name.
struct UnitSpec {
    // The defaults describe a level 0 melee unit at the origin, so a test names just what matters
    // to it.
    BotRoot::AttackType kind = BotRoot::AttackType::melee;
    int level = 0;
    Engine::Vec3 position{};
    Engine::Vec3 scale{1, 1, 1};
    std::string name = "Unit";
};

// A level with its controller and services, a unit catalogue, and units assembled in code the way
// the unit templates are authored: root, movement, combat, health with the grey death, a
// navigation agent (off until the game switches it on), an animation controller and a capsule
// body on a kinematic rigid body, under a group that gives the side.
class UnitTest : public GameTest {
protected:
    UnitTest() {
        // With a fixed seed the random draws repeat from run to run; the end-of-match test counts
        // on this to see both dances.
        Engine::Random::Seed(20);
        settings = &Engine::Assets::Add<Tarn::Gameplay::GameplaySettings>("GameplaySettings");
        settings->botMoveStartDelay = {1, 2};
        settings->grayDeathDuration = 0.5f;
        settings->grayCorpseLifetime = 1;
        haptics = &Engine::Assets::Add<Tarn::Utilities::HapticSettings>("HapticSettings");
        haptics->mediumDuration = 40;
        haptics->mediumAmplitude = 120;
        // The time of the last pulse and the recorded list are reached through statics, so both
        // are cleared here to start the test's count from zero.
        Tarn::TarnHaptic::ResetLastTime();
        Pulses().clear();

        catalogue = &Engine::Assets::Add<BotData>("UnitCatalogue");
        // Health, damage and speed grow with the level: melee level 2 gets 100 + 50 * 2 = 200, 20
        // and 5, ranged level 1 gets 90, 12 and 3.5. No two rows share a value in the same column,
        // so a unit's numbers show which row it took.
        for (int i = 0; i < 3; ++i) {
            catalogue->unitsMelee.push_back({{}, 100.0f + 50 * i, 10.0f + 5 * i, 3.0f + i});
            catalogue->unitsRange.push_back({{}, 60.0f + 30 * i, 8.0f + 4 * i, 2.5f + i});
        }
        // The last argument is the method the attack clip calls on the unit, so it has to match
        // the attack kind.
        animations = &MakeAnimations("UnitAnimations", "Attack");
        rangedAnimations = &MakeAnimations("RangedUnitAnimations", "RangeAttack");
        arrow = &MakeArrow();
    }

    // The controller and its services, started together as a scene load does.
    HaldenScripts::GameController& Level(bool noBuilding = true) {
        Engine::SceneObject& root = Make("Level", nullptr, false);
        Engine::Transform* r = &root.transform();
        Make("Machine", r).Add<Tarn::Core::GameStateMachine>();
        Make("Spawner", r).Add<BoatSpawner>();
        Make("Hud", r).Add<UIManager>();
        Make("Board", r).Add<MergerHub>();
        Make("Tutorial", r).Add<Tutorial>();
        Make("Zoom", r).Add<ZoomCamera>();
        // With the default of true, the loss of the enemy units alone can win the match, as the
        // end-of-match test does.
        Make("Config", r).Add<ConfigLevel>()->noBuilding = noBuilding;
        Make("Linker", r).Add<HaldenScripts::Linker>();
        gc = Make("GameController", r).Add<HaldenScripts::GameController>();
        // A test may still swap this after Level returns, as long as it does so before the unit's
        // first frame.
        gc->botData = catalogue;
        root.SetActive(true);
        return *gc;
    }

    // A flat island of `size` x `size` with its top at y = 0, centred on `center`, built now.
    Engine::NavSurface& Island(float size = 30, Engine::Vec3 center = {}) {
        auto* surface = Make("Island").Add<Engine::NavSurface>();
        // The box is 1 thick and its centre lies 0.5 below, so it spans y from -1 to 0; with the
        // default size it covers -15 to 15 on x and z.
        surface->extraGeometry().AddBox(center + Engine::Vec3{0, -0.5f, 0}, {size, 1, size});
        // EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that
        // returns a value.
        EXPECT_TRUE(surface->Build());
        return *surface;
    }

    // Units read their side and whether they are static from the BotConfig here. Each call makes a
    // new group, so units that belong together must be given the same returned transform.
    Engine::Transform& Group(bool enemy, bool staticBot = false) {
        Engine::SceneObject& o = Make(enemy ? "Enemies" : "Greens");
        auto* config = o.Add<BotConfig>();
        config->enemy = enemy;
        config->staticBot = staticBot;
        return o.transform();
    }

    // Returns a unit that is awake but has not had a frame yet: until then its health is the 1
    // point set below.
    BotRoot& Unit(Engine::Transform& group, UnitSpec request = {}) {
        Engine::SceneObject& o = Make(request.name, &group, false);
        o.SetTag("Bot");
        o.transform().SetPosition(request.position);
        o.transform().SetLocalScale(request.scale);
        auto* root = o.Add<BotRoot>();
        root->attackType = request.kind;
        // The level is passed on unchecked, so tests can ask for -1 or 5 and see how the game
        // handles a level outside the catalogue.
        root->level = request.level;
        o.Add<BotMovement>();
        auto* fight = o.Add<BotFightHub>();
        if (request.kind == BotRoot::AttackType::range) {
            Engine::SceneObject& bow = Make("Bow", &o.transform());
            // The position is local, so the unit's scale applies to it: at scale 2 the bow sits 2
            // up and 1 ahead.
            bow.transform().SetLocalPosition({0, 1, 0.5f});
            fight->spawnPosProjectile = &bow.transform();
            fight->projectile = arrow;
        }
        root->redHit = Effect(o, "RedHit");
        root->blueHit = Effect(o, "BlueHit");
        auto* health = o.Add<Tarn::Gameplay::Health>();
        health->_maxPoints = 1;
        // Deaths reach the match controller through the grey death, so without this a fallen unit
        // would not be counted.
        health->_isGrayOnDie = true;
        o.Add<Engine::NavAgent>()->SetEnabled(false);
        o.Add<Engine::AnimationController>()->SetController(request.kind == BotRoot::AttackType::range ? rangedAnimations
                                                                                                   : animations);
        // The centre is at half the 1.8 height, which puts the feet at the unit's origin.
        o.Add<Engine::Collider>()->MakeCapsule(0.4f, 1.8f, Engine::CapsuleAxis::Y, {0, 0.9f, 0});
        o.Add<Engine::RigidBody>()->SetKinematic(true);
        o.SetActive(true);
        return *root;
    }

    // An enemy building with its health (removed at once on death), a box body, its two fires
    // and the coins it leaves.
    Building& MakeBuilding(Engine::Vec3 position, float points = 100, const std::string& name = "Tower") {
        Engine::SceneObject& o = Make(name, nullptr, false);
        o.SetTag("Building");
        o.transform().SetPosition(position);
        // A box 3 high centred at 1.5 stands with its base on the building's position.
        o.Add<Engine::Collider>()->MakeBox({2, 3, 2}, {0, 1.5f, 0});
        o.Add<Tarn::Gameplay::Health>()->_maxPoints = points;
        auto* building = o.Add<Building>();
        building->smallFire = Effect(o, "SmallFire");
        building->bigFire = Effect(o, "BigFire");
        building->coinsEffect = Effect(o, "Coins");
        o.SetActive(true);
        return *building;
    }

    // The recorded pulses, writable so that a test can clear them as well as count them. The cast
    // to a reference throws std::bad_cast if the haptics service in use is not the local one.
    static std::deque<Engine::HapticPulse>& Pulses() {
        return const_cast<std::deque<Engine::HapticPulse>&>(
            dynamic_cast<Engine::LocalHaptics&>(Engine::Services::Haptics()).Pulses());
    }

    static Engine::AnimationController& Animator(const BotRoot& bot) { return *bot.animator; }
    // Tests read the agent straight after Unit returns, so the unit must have found its parts on
    // waking, before any frame.
    static Engine::NavAgent& Agent(const BotRoot& bot) { return *bot.agent; }

    // Kept so that a test can change the values in the registered asset, such as the start delay,
    // after the level is up.
    Tarn::Gameplay::GameplaySettings* settings = nullptr;
    Tarn::Utilities::HapticSettings* haptics = nullptr;
    BotData* catalogue = nullptr;
    Engine::AnimationControllerAsset* animations = nullptr;        // melee: blows
    Engine::AnimationControllerAsset* rangedAnimations = nullptr;  // ranged: shots
    ProjectileHub* arrow = nullptr;                                // template
    // Null until Level has run.
    HaldenScripts::GameController* gc = nullptr;

    // The effect stays still until the game plays it, then loops until it is stopped.
    static Engine::ParticleEffect* Effect(Engine::SceneObject& parent, const std::string& name) {
        auto* effect = parent.scene().Create(name, &parent.transform()).Add<Engine::ParticleEffect>();
        effect->playOnStart = false;
        effect->loop = true;
        return effect;
    }

private:
    // A small trigger sphere on a body held by its constraints until it lands; aimed at the chest.
    static ProjectileHub& MakeArrow() {
        // Lives in the template store and not in the scene, so the pattern for the shots takes no
        // part in the fight itself.
        Engine::SceneObject& o = Engine::Templates::Store().Create("Arrow");
        auto* hub = o.Add<ProjectileHub>();
        hub->offset = {0, 1, 0};
        auto* collider = o.Add<Engine::Collider>();
        collider->MakeSphere(0.1f);
        collider->SetTrigger(true);
        o.Add<Engine::RigidBody>()->SetConstraints(Engine::BodyLock::All);
        return *hub;
    }

    // The unit controller: walking, a jump whose end calls JumpEnd, death, dances, the attack
    // loop whose middle calls `blow` by name, and the hit state on a second layer.
    static Engine::AnimationControllerAsset& MakeAnimations(const char* name, const char* blow) {
        using namespace Engine;
        auto& a = Assets::Add<AnimationControllerAsset>(name);
        // The game code sets these by name; the authored templates are checked for the same four.
        a.parameters = {{"WalkFloat", AnimationParamKind::Float, 0},
                        {"Attack", AnimationParamKind::Bool, 0},
                        {"Jump", AnimationParamKind::Trigger, 0},
                        {"Dead", AnimationParamKind::Trigger, 0}};
        AnimationLayerInfo base;
        base.name = "Base";
        base.defaultState = "Idle";
        AnimationStateInfo idle{"Idle", 1, true, {}, {}};
        idle.transitions.push_back({"Jump", {{"Jump", AnimationConditionMode::If, 0}}, false, 1, 0, false});
        idle.transitions.push_back({"Attack", {{"Attack", AnimationConditionMode::If, 0}}, false, 1, 0, false});
        // Attack names both the parameter and this state, and for melee the called method too. The
        // clip lasts a second, so a blow falls once a second while the parameter stays true.
        AnimationStateInfo attack{"Attack", 1, true, {{0.5f, blow}}, {}};
        attack.transitions.push_back({"Idle", {{"Attack", AnimationConditionMode::IfNot, 0}}, false, 1, 0, false});
        // Event times are in seconds: 0.5 is the end of this half-second clip but the middle of
        // the attack. JumpEnd is what ends the landing and switches the agent on, so a unit
        // without it would stay in its exit state.
        AnimationStateInfo jump{"Jump", 0.5f, false, {{0.5f, "JumpEnd"}}, {}};
        jump.transitions.push_back({"Idle", {}, true, 1, 0, false});
        // No transition leads into the dances, so the game has to start them by name.
        base.states = {idle, jump, attack, {"Dead", 2, false, {}, {}}, {"Dance1", 1, true, {}, {}}, {"Dance2", 1, true, {}, {}}};
        // Death can cut in from any state, so a unit may fall in the middle of a jump or a blow.
        base.anyStateTransitions.push_back({"Dead", {{"Dead", AnimationConditionMode::If, 0}}, false, 1, 0, false});
        AnimationLayerInfo hits;
        hits.name = "Hits";
        hits.defaultState = "Empty";
        // Started by name as well, and back to Empty after 0.25 s.
        AnimationStateInfo given{"GivenDamage", 0.25f, false, {}, {}};
        given.transitions.push_back({"Empty", {}, true, 1, 0, false});
        hits.states = {{"Empty", 1, true, {}, {}}, given};
        // The order matters: tests read the hit state as layer 1, which runs beside the base layer
        // without disturbing it.
        a.layers = {base, hits};
        return a;
    }
};

}  // namespace GameTests
