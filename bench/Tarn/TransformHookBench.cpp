// One frame of 10,000 smoothed TransformHooks (smoothing 0.3 s, per frame) following targets
// that move every frame, side by side with the same smooth-damp written by hand: over the same
// transforms (the application's frame still runs, without components), and over plain arrays of
// the same positions. Every variant first moves its targets by the same steps. The target for
// the hooks: at most 2x the hand-written loop. "per_hook" is the time of a frame / 10,000.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Engine.h"
#include "Engine/Math/MathUtil.h"
#include "Tarn/Core/CoreSettings.h"
#include "Tarn/Gameplay/TransformHook.h"

namespace {

using namespace Engine;

constexpr int kHooks = 10000;
constexpr double kFrame = 1.0 / 60;
constexpr float kSmoothing = 0.3f;

Vec3 Start(int i) { return {float(i % 100), 0, float(i / 100)}; }
Vec3 Step(int i) { return {0.01f * float(i % 7), 0.02f, -0.01f * float(i % 5)}; }

struct HookWorld {
    explicit HookWorld(bool withHooks = true) {
        Log::SetConsoleOutput(false);
        app = std::make_unique<Application>();
        Assets::Add<Tarn::Utils::CoreSettings>("CoreSettings");
        Scene& scene = app->ActiveScene();
        targets.reserve(kHooks);
        for (int i = 0; i < kHooks; ++i) {
            SceneObject& target = scene.Create("Target");
            target.transform().SetPosition(Start(i) + Vec3{3, 0, 0});
            SceneObject& follower = scene.Create("Follower");
            follower.transform().SetPosition(Start(i));
            if (withHooks) {
                auto* hook = follower.Add<Tarn::Common::TransformHook>();
                hook->target = &target.transform();
                hook->followSmoothness = kSmoothing;
                hook->useInitialSwift = false;
            }
            targets.push_back(&target.transform());
            followers.push_back(&follower.transform());
        }
        app->Tick(kFrame);  // first frames: the targets are set
    }
    std::unique_ptr<Application> app;
    std::vector<Transform*> targets;
    std::vector<Transform*> followers;
};

void BM_TransformHooksOneFrame(benchmark::State& state) {
    HookWorld world;
    for (auto _ : state) {
        for (int i = 0; i < kHooks; ++i) {
            Transform& t = *world.targets[size_t(i)];
            t.SetPosition(t.position() + Step(i));
        }
        world.app->Tick(kFrame);
    }
    state.counters["per_hook"] = benchmark::Counter(double(kHooks), benchmark::Counter::kIsIterationInvariantRate |
                                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_TransformHooksOneFrame)->Unit(benchmark::kMicrosecond);

// The same frame written by hand over the same transforms: no components, and the application's
// frame still runs.
void BM_HandWrittenOnTheSameTransforms(benchmark::State& state) {
    HookWorld world(false);
    std::vector<Vec3> velocities(kHooks);
    for (auto _ : state) {
        for (int i = 0; i < kHooks; ++i) {
            Transform& t = *world.targets[size_t(i)];
            t.SetPosition(t.position() + Step(i));
        }
        world.app->Tick(kFrame);
        const float dt = Time::Delta();
        for (size_t i = 0; i < size_t(kHooks); ++i) {
            Transform& f = *world.followers[i];
            f.SetPosition(Math::DampTowards(f.position(), world.targets[i]->position(), velocities[i], kSmoothing,
                                            Math::Infinity, dt));
        }
    }
    state.counters["per_hook"] = benchmark::Counter(double(kHooks), benchmark::Counter::kIsIterationInvariantRate |
                                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_HandWrittenOnTheSameTransforms)->Unit(benchmark::kMicrosecond);

void BM_HandWrittenDampOneFrame(benchmark::State& state) {
    std::vector<Vec3> targets(kHooks), followers(kHooks), velocities(kHooks);
    for (int i = 0; i < kHooks; ++i) {
        targets[size_t(i)] = Start(i) + Vec3{3, 0, 0};
        followers[size_t(i)] = Start(i);
    }
    for (auto _ : state) {
        for (int i = 0; i < kHooks; ++i) targets[size_t(i)] += Step(i);
        for (size_t i = 0; i < size_t(kHooks); ++i)
            followers[i] = Math::DampTowards(followers[i], targets[i], velocities[i], kSmoothing, Math::Infinity, float(kFrame));
        benchmark::DoNotOptimize(followers.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_hook"] = benchmark::Counter(double(kHooks), benchmark::Counter::kIsIterationInvariantRate |
                                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_HandWrittenDampOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
