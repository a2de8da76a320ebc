// 1,000 SampleAI agents (state label off) over one whole frame of the application, beside
// 1,000 bare StateMachines with the same three lambda states and four key transitions ticked in
// a loop. "per_agent" is the time of one agent in that frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AI/Agents/GeneralAISettings.h"
#include "AI/Agents/LambdaState.h"
#include "AI/Agents/SampleAI.h"
#include "AI/Machine/StateMachine.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Services/DebugConsole.h"
#include "Engine/Services/Services.h"
#include "Tarn/Core/CoreSettings.h"

namespace {

constexpr int kAgents = 1000;
constexpr double kDt = 1.0 / 60;

// Inverting the rate gives seconds per agent and frame: 100 iterations taking 0.2 s are 100,000
// agent updates, so 2 microseconds each. It holds only if each iteration updates exactly kAgents
// agents.
void PerAgent(benchmark::State& state) {
    state.counters["per_agent"] = benchmark::Counter(double(state.iterations()) * kAgents,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SampleAIAgentsOneFrame(benchmark::State& state) {
    Engine::Application app;
    Engine::Assets::Add<Tarn::Utils::CoreSettings>("CoreSettings");
    Engine::Assets::Add<AI::GeneralAISettings>("GeneralAISettings");
    for (int i = 0; i < kAgents; ++i) app.ActiveScene().Create("Agent" + std::to_string(i)).Add<Tarn::SampleAI>();
    // One frame outside the timed loop, so work an agent does only on its first frame stays out of
    // the figure.
    app.Tick(kDt);
    for (auto _ : state) app.Tick(kDt);
    PerAgent(state);
}
BENCHMARK(BM_SampleAIAgentsOneFrame)->Unit(benchmark::kMicrosecond);

// The same states and transitions, without components or a frame around them.
struct BareAgent {
    // The machine is given raw pointers, so the agent owns the states. Declared before `fsm`, they
    // are destroyed after it.
    std::unique_ptr<Tarn::LambdaState> idle, run, rush;
    StateMachine fsm{0};
    BareAgent() {
        const auto watched = [](const std::string& name) {
            // `name` is captured by value because the lambda outlives the string passed to
            // `watched`. All agents use the same three watch names.
            return std::make_unique<Tarn::LambdaState>([name] { Engine::Services::Console().Watch(name, Engine::Time::Delta()); }, name);
        };
        idle = watched("Idle");
        run = watched("Run");
        rush = watched("Rush");
        fsm.AddTransition(idle.get(), run.get(), [] { return Engine::Input::KeyPressed(Engine::Key::O); });
        fsm.AddTransition(run.get(), idle.get(), [] { return Engine::Input::KeyPressed(Engine::Key::I); });
        fsm.AddTransition(run.get(), rush.get(), [] { return Engine::Input::KeyPressed(Engine::Key::Y); });
        fsm.AddTransition(rush.get(), run.get(), [] { return Engine::Input::KeyPressed(Engine::Key::Q); });
        fsm.SetState(idle.get());
    }
};

void BM_BareStateMachineTicks(benchmark::State& state) {
    Engine::Application app;
    // The only frame of the application here. The timed loop ticks the machines directly, so no
    // frame work is counted.
    app.Tick(kDt);
    // Declared after `app`, so the agents are destroyed while the application still exists.
    // Growing the vector moves only the pointers, never a machine.
    std::vector<std::unique_ptr<BareAgent>> agents;
    for (int i = 0; i < kAgents; ++i) agents.push_back(std::make_unique<BareAgent>());
    for (auto _ : state)
        for (auto& a : agents) a->fsm.Tick();
    PerAgent(state);
}
BENCHMARK(BM_BareStateMachineTicks)->Unit(benchmark::kMicrosecond);

}  // namespace
