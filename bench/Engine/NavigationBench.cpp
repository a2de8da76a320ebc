// 1,000 agents on a 60 x 60 island with a few buildings chase 20 targets that circle the
// island; every frame each agent is sent to its target's new position (as units chasing their
// closest enemy are) and the crowd updates once.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Engine/Engine.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/NavSurface.h"
#include "Engine/Navigation/NavigationWorld.h"

namespace {

using namespace Engine;

constexpr int kAgents = 1000;
constexpr int kTargets = 20;
constexpr float kDt = 1.0f / 60;

struct Chase {
    Application app;
    std::vector<NavAgent*> agents;
    float time = 0;

    explicit Chase(NavAvoidance quality) {
        Log::SetConsoleOutput(false);
        Random::Seed(7);
        auto& island = app.ActiveScene().Create("Island");
        auto* surface = island.Add<NavSurface>();
        surface->extraGeometry().AddBox({0, -0.5f, 0}, {60, 1, 60});
        for (Vec3 at : {Vec3{-15, 0, -15}, Vec3{15, 0, -15}, Vec3{-15, 0, 15}, Vec3{15, 0, 15}, Vec3{0, 0, 0}})
            surface->extraGeometry().AddBox(at + Vec3{0, 2, 0}, {4, 4, 4});
        surface->Build();
        for (int i = 0; i < kAgents; ++i) {
            auto& o = app.ActiveScene().Create("Unit");
            o.transform().SetPosition({Random::Range(-28.0f, 28.0f), 0, Random::Range(-28.0f, 28.0f)});
            auto* a = o.Add<NavAgent>();
            a->SetAvoidance(quality);
            a->SetAvoidancePriority(Random::Range(0, 10000));
            agents.push_back(a);
        }
        for (int i = 0; i < 120; ++i) Frame();
    }

    Vec3 Target(int k) const {
        float phase = float(k) * 6.2831853f / kTargets + time * 0.2f;
        float r = 10 + float(k % 3) * 6;
        return {r * std::cos(phase), 0, r * std::sin(phase)};
    }
    void SendAgents() {
        for (size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(Target(int(i % kTargets)));
    }
    void Frame() {
        time += kDt;
        SendAgents();
        NavigationWorld::Get().Update(kDt);
    }
};

// The crowd update alone (the destinations of the frame are sent outside the timing).
void BM_CrowdUpdate1000Agents(benchmark::State& state) {
    Chase chase(NavAvoidance(state.range(0)));
    NavigationWorld& world = NavigationWorld::Get();
    for (auto _ : state) {
        state.PauseTiming();
        chase.time += kDt;
        chase.SendAgents();
        state.ResumeTiming();
        world.Update(kDt);
    }
    state.counters["onMesh"] = double(world.AgentsOnMesh());
}
BENCHMARK(BM_CrowdUpdate1000Agents)->Arg(int(NavAvoidance::High))->Arg(int(NavAvoidance::Low))
    ->Arg(int(NavAvoidance::None))->Unit(benchmark::kMillisecond);

// A whole chasing frame: 1,000 destination requests and the crowd update.
void BM_ChaseFrame1000Agents(benchmark::State& state) {
    Chase chase(NavAvoidance::High);
    for (auto _ : state) chase.Frame();
}
BENCHMARK(BM_ChaseFrame1000Agents)->Unit(benchmark::kMillisecond);

// Building the island's mesh (the level start's BakeNavMesh).
void BM_BuildIsland60(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    Application app;
    auto& island = app.ActiveScene().Create("Island");
    auto* surface = island.Add<NavSurface>();
    surface->extraGeometry().AddBox({0, -0.5f, 0}, {60, 1, 60});
    for (Vec3 at : {Vec3{-15, 0, -15}, Vec3{15, 0, -15}, Vec3{-15, 0, 15}, Vec3{15, 0, 15}, Vec3{0, 0, 0}})
        surface->extraGeometry().AddBox(at + Vec3{0, 2, 0}, {4, 4, 4});
    for (auto _ : state) benchmark::DoNotOptimize(surface->Build());
}
BENCHMARK(BM_BuildIsland60)->Unit(benchmark::kMillisecond);

}  // namespace
