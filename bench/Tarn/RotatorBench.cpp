// One frame of 10,000 Rotators (Y axis, fixed speeds, per frame) turning their transforms in
// their own frame, side by side with the same turns written by hand over the same transforms
// (the application's frame still runs, without components). The target for the rotators: at
// most 2x the hand-written loop. "per_rotator" is the time of a frame / 10,000.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Engine.h"
#include "Tarn/Cameras/Rotator.h"
#include "Tarn/Core/CoreSettings.h"

namespace {

using namespace Engine;

constexpr int kRotators = 10000;
constexpr double kFrame = 1.0 / 60;

float SpeedOf(int i) { return 30.0f + float(i % 90); }

struct RotatorWorld {
    explicit RotatorWorld(bool withRotators) {
        Log::SetConsoleOutput(false);
        app = std::make_unique<Application>();
        Assets::Add<Tarn::Utils::CoreSettings>("CoreSettings");
        Scene& scene = app->ActiveScene();
        objects.reserve(kRotators);
        for (int i = 0; i < kRotators; ++i) {
            SceneObject& o = scene.Create("Spinner", nullptr, false);
            o.transform().SetPosition({float(i % 100), 0, float(i / 100)});
            if (withRotators) {
                auto* r = o.Add<Tarn::Common::Rotator>();
                r->speed = SpeedOf(i);
                r->_axis = Tarn::Common::Axis::Y;
            }
            o.SetActive(true);
            objects.push_back(&o.transform());
        }
        app->Tick(kFrame);
    }
    std::unique_ptr<Application> app;
    std::vector<Transform*> objects;
};

void PerRotator(benchmark::State& state) {
    state.counters["per_rotator"] = benchmark::Counter(double(kRotators), benchmark::Counter::kIsIterationInvariantRate |
                                                                              benchmark::Counter::kInvert);
}

void BM_RotatorsOneFrame(benchmark::State& state) {
    RotatorWorld world(true);
    for (auto _ : state) world.app->Tick(kFrame);
    PerRotator(state);
}
BENCHMARK(BM_RotatorsOneFrame)->Unit(benchmark::kMicrosecond);

void BM_HandWrittenTurnsOnTheSameTransforms(benchmark::State& state) {
    RotatorWorld world(false);
    for (auto _ : state) {
        const float dt = Time::Delta();
        for (int i = 0; i < kRotators; ++i)
            world.objects[size_t(i)]->Turn(Vec3::Up() * (SpeedOf(i) * dt), Space::Self);
        world.app->Tick(kFrame);
    }
    PerRotator(state);
}
BENCHMARK(BM_HandWrittenTurnsOnTheSameTransforms)->Unit(benchmark::kMicrosecond);

}  // namespace
