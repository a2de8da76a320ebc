// Pushes to a state machine with 1,000 subscribers of the pushed type, in the default mode (each
// callback behind an exception guard) and in optimized mode. "per_callback" is the time per
// notified callback.
#include <benchmark/benchmark.h>

#include <memory>

#include "Engine/Content/Assets.h"
#include "Engine/Engine.h"
#include "Tarn/Core/CoreSettings.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/GameStateMachineUser.h"

namespace {

using namespace Engine;
using namespace Tarn::Core;

constexpr int kSubscribers = 1000;

// A user that does a trivial amount of work on run and pause.
class Counting : public GameStateMachineUser {
public:
    int calls = 0;

protected:
    void OnGameRun() override { ++calls; }
    void OnGamePause() override { ++calls; }
};

struct Setup {
    explicit Setup(bool optimized) {
        Log::SetConsoleOutput(false);
        app = std::make_unique<Application>();
        Assets::Add<Tarn::Utils::CoreSettings>("CoreSettings").stateMachineOptimizedMode = optimized;
    }
    ~Setup() {
        app.reset();
    }
    std::unique_ptr<Application> app;
};

void Report(benchmark::State& state, int64_t callbacks) {
    state.SetItemsProcessed(callbacks);
    state.counters["per_callback"] =
        benchmark::Counter(double(callbacks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Plain callbacks, all on the repeatable custom state.
void BM_PushToPlainCallbacks(benchmark::State& state) {
    Setup setup(state.range(0) != 0);
    auto* machine = setup.app->ActiveScene().Create("Machine").Add<GameStateMachine>();
    int calls = 0;
    for (int i = 0; i < kSubscribers; ++i) {
        SceneObject& owner = setup.app->ActiveScene().Create("Owner");
        machine->On<CustomStateC>([&calls] { ++calls; }, &owner, &owner);
    }
    for (auto _ : state) machine->Push<CustomStateC>();
    benchmark::DoNotOptimize(calls);
    Report(state, int64_t(state.iterations()) * kSubscribers);
}
BENCHMARK(BM_PushToPlainCallbacks)->ArgName("optimized")->Arg(0)->Arg(1);

// 1,000 state machine users (ten subscriptions each), running and pause pushed in turn.
void BM_PushToUsers(benchmark::State& state) {
    Setup setup(state.range(0) != 0);
    auto* machine = setup.app->ActiveScene().Create("Machine").Add<GameStateMachine>();
    for (int i = 0; i < kSubscribers; ++i) setup.app->ActiveScene().Create("User").Add<Counting>();
    bool run = true;
    for (auto _ : state) {
        if (run)
            machine->Push<RunningState>();
        else
            machine->Push<PauseState>();
        run = !run;
    }
    Report(state, int64_t(state.iterations()) * kSubscribers);
}
BENCHMARK(BM_PushToUsers)->ArgName("optimized")->Arg(0)->Arg(1);

}  // namespace
