// Per-frame cost of animation controllers and particle effects at battle scale.
#include <benchmark/benchmark.h>

#include <memory>

#include "Engine/Animation/AnimationController.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Scene.h"
#include "Engine/Log/Log.h"
#include "Engine/Rendering/ParticleEffect.h"

using namespace Engine;

namespace {

// Builds the controller asset on the first call and returns the same one afterwards, so the
// benchmarks share it and its setup is done once, before any timed loop.
AnimationControllerAsset& UnitController() {
    static AnimationControllerAsset* asset = [] {
        auto& a = Assets::Add<AnimationControllerAsset>("BenchUnit");
        a.parameters = {{"WalkFloat", AnimationParamKind::Float, 0},
                        {"Attack", AnimationParamKind::Bool, 0},
                        {"Jump", AnimationParamKind::Trigger, 0},
                        {"Dead", AnimationParamKind::Trigger, 0}};
        // Shortens the tables below; the threshold stays 0 for conditions that don't name one.
        auto cond = [](const char* p, AnimationConditionMode m, float t = 0) { return AnimationCondition{p, m, t}; };
        AnimationLayerInfo base;
        // The benchmark sets WalkFloat to 0 or 1, on either side of the 0.1 threshold, so each
        // flip can move a unit between Idle and Walk. Attack is entered from both and returns to
        // Idle.
        base.states = {
            {"Idle", 1, true, {}, {{"Walk", {cond("WalkFloat", AnimationConditionMode::Greater, 0.1f)}}, {"Attack", {cond("Attack", AnimationConditionMode::If)}}}},
            {"Walk", 0.5f, true, {}, {{"Idle", {cond("WalkFloat", AnimationConditionMode::Less, 0.1f)}}, {"Attack", {cond("Attack", AnimationConditionMode::If)}}}},
            {"Attack", 1, true, {}, {{"Idle", {cond("Attack", AnimationConditionMode::IfNot)}}}},
            {"Dead", 2, false, {}, {}},
        };
        base.anyStateTransitions = {{"Dead", {cond("Dead", AnimationConditionMode::If)}}};
        AnimationLayerInfo hits;
        // A second layer that starts with Empty. None of the transitions listed here lead into
        // GivenDamage; its own way back to Empty has no conditions.
        hits.states = {{"Empty", 1, true, {}, {}}, {"GivenDamage", 0.25f, false, {}, {{"Empty", {}, true, 1}}}};
        a.layers = {base, hits};
        return &a;
    }();
    return *asset;
}

// N units whose "WalkFloat" changes every frame, half of them walking, a tenth attacking.
void BM_AnimationControllersPerFrame(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    auto app = std::make_unique<Application>();
    std::vector<AnimationController*> units;
    for (int i = 0; i < state.range(0); ++i) {
        auto* c = app->ActiveScene().Create("Unit").Add<AnimationController>();
        c->SetController(&UnitController());
        units.push_back(c);
    }
    // The names are turned into ids once, outside the timed loop, so the frames below set
    // parameters by id.
    static const AnimationParamId walk = AnimationController::ParamId("WalkFloat");
    static const AnimationParamId attack = AnimationController::ParamId("Attack");
    uint64_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < units.size(); ++i) {
            // Integer division holds each value for 30 frames: unit 0 gets 0 up to frame 29 and 1
            // from frame 30 to 59, while unit 1 gets the opposite.
            units[i]->SetParam(walk, float((i + frame / 30) % 2));
            // The attacking tenth moves on every 60 frames: units 0, 10, 20 and so on at first,
            // then units 9, 19, 29 from frame 60.
            units[i]->SetParam(attack, (i + frame / 60) % 10 == 0);
        }
        app->Tick(1.0 / 60);
    }
    // One item is one unit in one frame, which makes the rates for 100, 1000 and 4000 units
    // comparable.
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AnimationControllersPerFrame)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The application is never ticked here, so the timing covers the set call with its name argument
// and no controller update.
void BM_SetParamByName(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    auto app = std::make_unique<Application>();
    auto* c = app->ActiveScene().Create("Unit").Add<AnimationController>();
    c->SetController(&UnitController());
    float v = 0;
    for (auto _ : state) c->SetParam("WalkFloat", v += 1);
}
BENCHMARK(BM_SetParamByName);

// The counterpart of BM_SetParamByName: the id is made before the loop, so the difference between
// the two results is the cost of passing a name.
void BM_SetParamById(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    auto app = std::make_unique<Application>();
    auto* c = app->ActiveScene().Create("Unit").Add<AnimationController>();
    c->SetController(&UnitController());
    const AnimationParamId id = AnimationController::ParamId("WalkFloat");
    float v = 0;
    for (auto _ : state) c->SetParam(id, v += 1);
}
BENCHMARK(BM_SetParamById);

// Effects with a steady particle count of rate x lifetime each.
void BM_ParticleEffectsPerFrame(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    auto app = std::make_unique<Application>();
    for (int i = 0; i < 20; ++i) {
        auto* e = app->ActiveScene().Create("Effect").Add<ParticleEffect>();
        // With a lifetime of 1 second, a rate of 500 settles at about 500 particles per effect, or
        // 10,000 over the 20 effects. The cap of 100,000 is far above that.
        e->emissionRate = float(state.range(0));
        e->startLifetime = {1, 1};
        e->maxParticles = 100000;
    }
    // 90 frames are 1.5 seconds, longer than the 1 second lifetime, so the first particles have
    // already expired when timing starts.
    for (int i = 0; i < 90; ++i) app->Tick(1.0 / 60);  // reach the steady count
    for (auto _ : state) app->Tick(1.0 / 60);
    state.SetItemsProcessed(int64_t(state.iterations()) * 20 * state.range(0));
}
BENCHMARK(BM_ParticleEffectsPerFrame)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
