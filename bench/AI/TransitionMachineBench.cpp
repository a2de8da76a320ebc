// 1,000 agents' transition machines with the gatherer's table (six state classes, eight own
// transitions and one any-state transition), ticking in a steady state where no condition holds,
// beside a hand-written loop that evaluates the same conditions in the same order and ticks the
// same state. "per_tick" is the time of one agent's tick.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AI/Machine/StateMachine.h"
#include "Engine/Core/Random.h"
#include "Engine/Math/Vec3.h"

namespace {

constexpr int kAgents = 1000;

// What the gatherer's conditions read, as plain data.
struct Agent {
    const void* target = nullptr;
    const void* stockPile = nullptr;
    Engine::Vec3 position;
    Engine::Vec3 targetPosition;
    Engine::Vec3 stockPosition;
    float timeStuck = 0;
    int gathered = 0;
    int maxCarried = 20;
    bool enemyInRange = false;
    int ticks = 0;
};

class Step : public AIState {
public:
    explicit Step(Agent& agent) : _agent(&agent) {}
    void OnEnter() override {}
    void Tick() override { ++_agent->ticks; }
    void OnExit() override {}

private:
    Agent* _agent;
};
struct Search : Step { using Step::Step; };
struct Move : Step { using Step::Step; };
struct Harvest : Step { using Step::Step; };
struct Return : Step { using Step::Step; };
struct Place : Step { using Step::Step; };
struct Escape : Step { using Step::Step; };

bool Near(Engine::Vec3 a, Engine::Vec3 b) { return Engine::Vec3::Distance(a, b) < 1; }

// The gatherer's nine conditions, by number in the table's order.
bool Condition(const Agent& a, int i) {
    switch (i) {
        case 0: return a.target != nullptr;
        case 1: return a.timeStuck > 1;
        case 2: return a.target && Near(a.position, a.targetPosition);
        case 3: return !a.target && a.gathered < a.maxCarried;
        case 4: return a.gathered >= a.maxCarried;
        case 5: return a.stockPile && Near(a.position, a.stockPosition);
        case 6: return a.gathered == 0;
        case 7: return a.enemyInRange;
        default: return !a.enemyInRange;
    }
}

struct Gatherers {
    std::vector<Agent> agents = std::vector<Agent>(kAgents);
    std::vector<std::unique_ptr<Step>> states;
    std::vector<std::unique_ptr<StateMachine>> machines;
    std::vector<int> kind;        // 0..4: search, move, harvest, return, place
    std::vector<AIState*> current;

    template <class S>
    S* Make(Agent& a) {
        states.push_back(std::make_unique<S>(a));
        return static_cast<S*>(states.back().get());
    }

    Gatherers() {
        Engine::Random::Seed(3);
        static int somewhere;
        for (int i = 0; i < kAgents; ++i) {
            Agent& a = agents[size_t(i)];
            const int k = i % 5;
            // Data under which none of the state's own conditions holds, so the machine stays.
            a.position = {Engine::Random::Range(-30.0f, 30.0f), 0, Engine::Random::Range(-30.0f, 30.0f)};
            a.targetPosition = a.position + Engine::Vec3{5, 0, 0};
            a.stockPosition = {50, 0, 50};
            a.stockPile = &somewhere;
            a.target = k == 1 || k == 2 ? &somewhere : nullptr;
            a.gathered = k >= 2 ? 5 : 0;
            auto* search = Make<Search>(a);
            auto* move = Make<Move>(a);
            auto* harvest = Make<Harvest>(a);
            auto* back = Make<Return>(a);
            auto* place = Make<Place>(a);
            auto* flee = Make<Escape>(a);
            auto m = std::make_unique<StateMachine>(0.0f);
            m->AddTransition(search, move, [&a] { return Condition(a, 0); });
            m->AddTransition(move, search, [&a] { return Condition(a, 1); });
            m->AddTransition(move, harvest, [&a] { return Condition(a, 2); });
            m->AddTransition(harvest, search, [&a] { return Condition(a, 3); });
            m->AddTransition(harvest, back, [&a] { return Condition(a, 4); });
            m->AddTransition(back, place, [&a] { return Condition(a, 5); });
            m->AddTransition(place, search, [&a] { return Condition(a, 6); });
            m->AddAnyTransition(flee, [&a] { return Condition(a, 7); });
            m->AddTransition(flee, search, [&a] { return Condition(a, 8); });
            AIState* start[] = {search, move, harvest, back, place};
            m->SetState(start[k]);
            machines.push_back(std::move(m));
            kind.push_back(k);
            current.push_back(start[k]);
        }
    }
};

// The own conditions of each state kind, in the table's order.
constexpr int kOwn[5][2] = {{0, -1}, {1, 2}, {3, 4}, {5, -1}, {6, -1}};

void Report(benchmark::State& state) {
    state.SetItemsProcessed(int64_t(state.iterations()) * kAgents);
    state.counters["per_tick"] = benchmark::Counter(double(state.iterations()) * kAgents,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TransitionMachines1000(benchmark::State& state) {
    Gatherers g;
    for (auto _ : state)
        for (auto& m : g.machines) m->Tick();
    if (g.agents[0].ticks == 0) state.SkipWithError("the machines did not tick");
    benchmark::DoNotOptimize(g.agents.data());
    Report(state);
}
BENCHMARK(BM_TransitionMachines1000);

// The same conditions and state ticks written out by hand: what the machine's generality costs.
void BM_HandWrittenLoop1000(benchmark::State& state) {
    Gatherers g;
    for (auto _ : state) {
        for (size_t i = 0; i < g.agents.size(); ++i) {
            const Agent& a = g.agents[i];
            bool fired = Condition(a, 7);
            for (int c : kOwn[g.kind[i]])
                if (!fired && c >= 0) fired = Condition(a, c);
            benchmark::DoNotOptimize(fired);
            g.current[i]->Tick();
        }
    }
    benchmark::DoNotOptimize(g.agents.data());
    Report(state);
}
BENCHMARK(BM_HandWrittenLoop1000);

}  // namespace
