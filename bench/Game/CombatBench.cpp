// 200 player units against 200 enemy units on an island.
//  - TargetSearch/Units: one target search tick for every unit (what the 0.1 s routine runs),
//    on the game's components.
//  - TargetSearch/PlainArrays: the same choices by a hand-written loop over plain position arrays
//    in list order (checked to agree before timing).
//  - BattleFrame: one whole frame of the fight (navigation, searches, range checks, animations,
//    blows, projectiles, physics) over the first ten seconds of the fight, as a figure; the
//    counters tell how many units of each side were left at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationController.h"
#include "Engine/Animation/AnimationControllerAsset.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Random.h"
#include "Engine/Engine.h"
#include "Engine/Log/Log.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/NavSurface.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Game/Units/BotConfig.h"
#include "Game/Units/BotData.h"
#include "Game/Combat/BotFightHub.h"
#include "Game/Units/BotMovement.h"
#include "Game/Units/BotRoot.h"
#include "Game/Match/ConfigLevel.h"
#include "Game/Match/GameController.h"
#include "Game/Combat/ProjectileHub.h"
#include "Tarn/Core/CoreSettings.h"
#include "Tarn/Core/GameplaySettings.h"
#include "Tarn/Gameplay/Health.h"

namespace CombatBench {

using namespace Engine;
using HaldenScripts::GameController;

// Builds the same seeded battle for each benchmark, then times either the target search alone or
// whole frames of the fight. Battle owns the application and lists the units' fight components,
// greens before enemies. For the plain variant Snapshot copies one side's list into arrays and
// PlainSearch picks the nearest living opponent; CheckSameChoices runs both variants and aborts if
// any unit chose differently. All of this relies on the game's lists having the order in which the
// units were created. GameController keeps static state, so one Battle must be gone before the
// next is built.
constexpr int kPerSide = 200;
constexpr float kField = 70;  // units stand in a square of this side, so many are out of reach

// Idle and Attack follow the Attack flag in both directions, and Dead can be entered from any
// state. The caller's blow name is what differs between the melee and the ranged controller.
AnimationControllerAsset& Animations(const char* name, const char* blow) {
    auto& a = Assets::Add<AnimationControllerAsset>(name);
    a.parameters = {{"WalkFloat", AnimationParamKind::Float, 0},
                    {"Attack", AnimationParamKind::Bool, 0},
                    {"Jump", AnimationParamKind::Trigger, 0},
                    {"Dead", AnimationParamKind::Trigger, 0}};
    AnimationLayerInfo base;
    base.name = "Base";
    base.defaultState = "Idle";
    AnimationStateInfo idle{"Idle", 1, true, {}, {}};
    idle.transitions.push_back({"Attack", {{"Attack", AnimationConditionMode::If, 0}}, false, 1, 0, false});
    AnimationStateInfo attack{"Attack", 1, true, {{0.5f, blow}}, {}};
    attack.transitions.push_back({"Idle", {{"Attack", AnimationConditionMode::IfNot, 0}}, false, 1, 0, false});
    // The list copies idle and attack, so their transitions must be added before this line.
    base.states = {idle, attack, {"Dead", 2, false, {}, {}}, {"Dance1", 1, true, {}, {}}, {"Dance2", 1, true, {}, {}}};
    base.anyStateTransitions.push_back({"Dead", {{"Dead", AnimationConditionMode::If, 0}}, false, 1, 0, false});
    AnimationLayerInfo hits;
    hits.name = "Hits";
    hits.states = {{"Empty", 1, true, {}, {}}, {"GivenDamage", 0.25f, false, {}, {}}};
    // Copies again: changes to base or hits after this would not reach the asset.
    a.layers = {base, hits};
    return a;
}

// A level with two armies placed at random (seeded) over the field.
struct Battle {
    std::unique_ptr<Application> app;
    // Belongs to the level object in the scene, so it is valid only as long as app.
    GameController* gc = nullptr;
    // Raw pointers. The search benchmarks do not tick after the set-up, and BattleFrame, where
    // units die, does not use the list once the constructor is done.
    std::vector<BotFightHub*> hubs;  // greens first, then enemies

    Battle() {
        Log::SetConsoleOutput(false);
        app = std::make_unique<Application>();
        Assets::Add<Tarn::Utils::CoreSettings>("CoreSettings");
        auto& settings = Assets::Add<Tarn::Gameplay::GameplaySettings>("GameplaySettings");
        settings.botMoveStartDelay = {0.5f, 1};
        settings.grayDeathDuration = 0.5f;
        settings.grayCorpseLifetime = 1;
        auto& catalogue = Assets::Add<BotData>("UnitCatalogue");
        catalogue.unitsMelee = {{{}, 100, 10, 3}};
        catalogue.unitsRange = {{{}, 60, 8, 3}};
        auto& melee = Animations("BenchMelee", "Attack");
        auto& ranged = Animations("BenchRanged", "RangeAttack");

        // One arrow object in the template store is the projectile of all ranged units.
        SceneObject& arrowObject = Templates::Store().Create("Arrow");
        auto* arrow = arrowObject.Add<ProjectileHub>();
        arrow->offset = {0, 1, 0};
        auto* arrowCollider = arrowObject.Add<Collider>();
        arrowCollider->MakeSphere(0.1f);
        arrowCollider->SetTrigger(true);
        arrowObject.Add<RigidBody>()->SetConstraints(BodyLock::All);

        // Seeded right before the units are placed, so each benchmark fights with the same two
        // armies.
        Random::Seed(4242);
        Scene& scene = app->ActiveScene();
        auto* surface = scene.Create("Island").Add<NavSurface>();
        // The box is 80 wide with its top at y = 0, where the units stand, and leaves a margin of
        // 5 around their square.
        surface->extraGeometry().AddBox({0, -0.5f, 0}, {kField + 10, 1, kField + 10});
        surface->Build();
        SceneObject& level = scene.Create("Level");
        level.Add<ConfigLevel>()->noBuilding = true;
        gc = level.Add<GameController>();
        gc->botData = &catalogue;

        // Greens take indices 0 to 199 of hubs and enemies 200 to 399; the loop that launches the
        // greens and CheckSameChoices both count on this.
        for (bool enemy : {false, true}) {
            SceneObject& group = scene.Create(enemy ? "Enemies" : "Greens");
            group.Add<BotConfig>()->enemy = enemy;
            for (int i = 0; i < kPerSide; ++i) {
                // Created inactive and switched on only after its components and fields are set,
                // so activation finds a complete unit.
                SceneObject& o = scene.Create("Unit", &group.transform(), false);
                o.SetTag("Bot");
                // Two separate declarations, so x is always drawn before z.
                const float x = Random::Range(-kField / 2, kField / 2), z = Random::Range(-kField / 2, kField / 2);
                o.transform().SetPosition({x, 0, z});
                // Every third unit shoots: 67 ranged and 133 melee on each side.
                const bool range = i % 3 == 0;
                auto* root = o.Add<BotRoot>();
                root->attackType = range ? BotRoot::AttackType::range : BotRoot::AttackType::melee;
                o.Add<BotMovement>();
                auto* fight = o.Add<BotFightHub>();
                if (range) {
                    fight->projectile = arrow;
                    fight->spawnPosProjectile = &o.transform();
                }
                auto* health = o.Add<Tarn::Gameplay::Health>();
                health->_maxPoints = 1;
                health->_isGrayOnDie = true;
                // Agents start disabled; the constructor's last loop enables those of the greens.
                o.Add<NavAgent>()->SetEnabled(false);
                o.Add<AnimationController>()->SetController(range ? &ranged : &melee);
                o.Add<Collider>()->MakeCapsule(0.4f, 1.8f, CapsuleAxis::Y, {0, 0.9f, 0});
                o.Add<RigidBody>()->SetKinematic(true);
                o.SetActive(true);
                hubs.push_back(fight);
            }
        }
        // A frame has to pass first: _botRoot and agent are read below but not set here, so the
        // components must have filled them in by then.
        app->Tick(1.0 / 60);
        // What the fight button raises once the board has an army to launch.
        GameController::StartFightEvent.Raise();
        GameController::StartFight = true;
        GameController::MergeStage = false;
        gc->GetEnemyCount();
        gc->countGreen(kPerSide);
        // Adding the greens in index order makes greenList match the first half of hubs.
        for (int i = 0; i < kPerSide; ++i) {
            BotRoot* b = hubs[size_t(i)]->_botRoot.Get();
            b->AddGreenToList();
            b->agent->SetEnabled(true);
        }
    }
    ~Battle() {
        // The statics outlive the application, so they are cleared as well; otherwise StartFight
        // would still be true when the next Battle is built.
        app.reset();
        GameController::ClearStatics();
    }
};

// The same search over plain arrays: positions and dead flags in list order.
struct PlainSide {
    // Parallel arrays: one index is the same unit in all four, and also its place in the list the
    // snapshot came from.
    std::vector<float> x, y, z;
    // char rather than bool, because vector<bool> packs its flags into bits and each read would
    // need masking.
    std::vector<char> dead;
};

PlainSide Snapshot(const std::vector<Ptr<BotRoot>>& list) {
    PlainSide s;
    for (const auto& p : list) {
        // Entries are used without a null check, so this is for lists whose units all still exist.
        const BotRoot* b = p.Get();
        const Vec3 v = b->transform().position();
        s.x.push_back(v.x);
        s.y.push_back(v.y);
        s.z.push_back(v.z);
        s.dead.push_back(b->dead);
    }
    return s;
}

// Kept out of line so that instruction counts can attribute it.
[[gnu::noinline]] void PlainSearch(const PlainSide& own, const PlainSide& other, std::vector<int>& chosen) {
    for (size_t u = 0; u < own.x.size(); ++u) {
        const float ux = own.x[u], uy = own.y[u], uz = own.z[u];
        // A squared distance, so the reach is about 31.6. An opponent 20 away on both x and z
        // gives 800 and counts; 25 and 20 give 1025 and do not. With nobody in reach chosen[u]
        // keeps its old value, so callers fill it with -1 beforehand.
        float best = 999;
        for (size_t c = 0; c < other.x.size(); ++c) {
            if (other.dead[c]) continue;
            const float dx = other.x[c] - ux, dy = other.y[c] - uy, dz = other.z[c] - uz;
            const float d = dx * dx + dy * dy + dz * dz;
            // Strictly less, so of two equally near opponents the earlier one in the list wins;
            // the units' own search must settle ties alike for the check to pass.
            if (d < best) {
                best = d;
                chosen[u] = int(c);
            }
        }
    }
}

// Agreement of the two variants on the standing armies, checked before anything is timed.
void CheckSameChoices(Battle& battle) {
    PlainSide greens = Snapshot(battle.gc->greenList), reds = Snapshot(battle.gc->enemyList);
    std::vector<int> greenChoice(kPerSide, -1), redChoice(kPerSide, -1);
    PlainSearch(greens, reds, greenChoice);
    PlainSearch(reds, greens, redChoice);
    for (BotFightHub* h : battle.hubs) h->SearchTargets();
    for (int i = 0; i < 2 * kPerSide; ++i) {
        const bool enemy = i >= kPerSide;
        // i = 250 is enemy number 50: its choice is redChoice[50], an index into greenList.
        const int own = enemy ? i - kPerSide : i;
        const int want = enemy ? redChoice[size_t(own)] : greenChoice[size_t(own)];
        const auto& other = enemy ? battle.gc->greenList : battle.gc->enemyList;
        const BotRoot* got = battle.hubs[size_t(i)]->CurrentEnemy();
        // -1 means nobody was in reach, and the unit must then have no enemy either.
        const BotRoot* expected = want < 0 ? nullptr : other[size_t(want)].Get();
        if (got != expected) {
            std::fprintf(stderr, "unit %d chose differently from the plain loop\n", i);
            // Stops the whole program, so no times are reported for variants that disagree.
            std::abort();
        }
    }
}

void TargetSearch_Units(benchmark::State& state) {
    Battle battle;
    CheckSameChoices(battle);
    for (auto _ : state) {
        // No tick runs between iterations, so nobody moves and each round repeats the same
        // searches.
        for (BotFightHub* h : battle.hubs) h->SearchTargets();
        benchmark::ClobberMemory();
    }
    state.counters["units"] = double(battle.hubs.size());
}
BENCHMARK(TargetSearch_Units)->Unit(benchmark::kMicrosecond);

void TargetSearch_PlainArrays(benchmark::State& state) {
    Battle battle;
    CheckSameChoices(battle);
    // Copied once before the loop: the time covers the searches, not the gathering of positions,
    // and the copies stay current because nothing ticks.
    const PlainSide greens = Snapshot(battle.gc->greenList), reds = Snapshot(battle.gc->enemyList);
    std::vector<int> greenChoice(kPerSide, -1), redChoice(kPerSide, -1);
    for (auto _ : state) {
        PlainSearch(greens, reds, greenChoice);
        PlainSearch(reds, greens, redChoice);
        benchmark::DoNotOptimize(greenChoice.data());
        benchmark::DoNotOptimize(redChoice.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TargetSearch_PlainArrays)->Unit(benchmark::kMicrosecond);

void BattleFrame(benchmark::State& state) {
    Battle battle;
    // The frames are not alike, since armies close in and units fall; the result is a mean over
    // the fight, and another iteration count would measure a different stretch of it.
    for (auto _ : state) battle.app->Tick(1.0 / 60);
    state.counters["greens_left"] = double(battle.gc->countGreen());
    state.counters["enemies_left"] = double(battle.gc->countEnemy);
}
// Ten seconds of the fight, from its start.
BENCHMARK(BattleFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace CombatBench
