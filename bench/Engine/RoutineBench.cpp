// Frame routines: 10,000 routines resumed every frame, and a churn of routines that end and start
// each frame (the compaction of the resume order runs every frame there).
#include <benchmark/benchmark.h>

#include "Engine/Engine.h"

namespace {

using namespace Engine;

class Runner : public Component {
public:
    Routine Forever() {
        while (true) co_await NextFrame();
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) co_await NextFrame();
    }
};

constexpr int kCount = 10000;

void BM_Routines10kResumed(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    Application app;
    auto* r = app.ActiveScene().Create("o").Add<Runner>();
    for (int i = 0; i < kCount; ++i) r->StartRoutine(r->Forever());
    app.Tick(1.0 / 60);
    for (auto _ : state) app.Tick(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Routines10kResumed);

// A tenth of the routines end every frame and as many start, so finished entries are dropped
// from the resume order each frame.
void BM_RoutineChurn(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    Application app;
    auto* r = app.ActiveScene().Create("o").Add<Runner>();
    for (int i = 0; i < kCount; ++i) r->StartRoutine(r->Frames(1 + i % 10));
    app.Tick(1.0 / 60);
    for (auto _ : state) {
        for (int i = 0; i < kCount / 10; ++i) r->StartRoutine(r->Frames(10));
        app.Tick(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RoutineChurn);

}  // namespace
