// The gatherers' scene at scale: 1,000 gatherers, 100 piles and a stockpile on a 100 x 100
// island, one frame per iteration after ten seconds of play. Beside it the same scene without
// the gatherer components, its agents kept walking between piles and the stockpile in the crowd.
// The piles hold more than a run takes, so the gatherers stay in their cycle. The animations are
// the shipped ones.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AI/Gatherers/GatherableResource.h"
#include "AI/Gatherers/GatheredText.h"
#include "AI/Gatherers/Gatherer.h"
#include "AI/Gatherers/StockPile.h"
#include "AI/Gatherers/WoodDropper.h"
#include "Engine/Animation/AnimationController.h"
#include "Engine/Animation/AnimationControllerAsset.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Engine.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/NavSurface.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Engine/UI/WorldText.h"

namespace {

using namespace Engine;

constexpr int kGatherers = 1000;
constexpr int kPiles = 100;
constexpr double kDt = 1.0 / 60;

struct GatherersScene {
    std::unique_ptr<Application> app;
    std::vector<NavAgent*> agents;
    std::vector<Vec3> piles;
    std::vector<int> leg;  // the baseline's walkers: 0 to a pile, 1 to the stockpile

    explicit GatherersScene(bool gatherers) {
        Log::SetConsoleOutput(false);
        app = std::make_unique<Application>();
        Random::Seed(11);
        Assets::SetContentFolder(TARN_SOURCE_DIR "/content");
        auto& anim = *Assets::Load<AnimationControllerAsset>("Anim_Gatherer");

        Scene& scene = app->ActiveScene();
        auto* surface = scene.Create("Island").Add<NavSurface>();
        surface->extraGeometry().AddBox({0, -0.5f, 0}, {100, 1, 100});
        surface->Build();

        auto& stock = scene.Create("StockPile", nullptr, false);
        stock.Add<AnimationController>()->SetController(&anim);
        stock.Add<StockPile>();
        stock.SetActive(true);
        if (gatherers) {
            auto& pileTemplate = Templates::Store().Create("DroppedPile");
            pileTemplate.Add<GatherableResource>();
            scene.Create("WoodDropper").Add<WoodDropper>()->_templateObject = pileTemplate.Get<GatherableResource>();
        }
        for (int i = 0; i < kPiles; ++i) {
            auto& o = scene.Create("Pile", nullptr, false);
            const Vec3 at{Random::Range(-45.0f, 45.0f), 0, Random::Range(-45.0f, 45.0f)};
            o.transform().SetPosition(at);
            o.Add<GatherableResource>()->_totalAvailable = 1000000;
            o.SetActive(true);
            piles.push_back(at);
        }
        for (int i = 0; i < kGatherers; ++i) {
            auto& o = scene.Create("Gatherer", nullptr, false);
            o.transform().SetPosition({Random::Range(-10.0f, 10.0f), 0, Random::Range(-10.0f, 10.0f)});
            auto* agent = o.Add<NavAgent>();
            agent->SetRadius(0.4f);
            agent->SetAvoidance(NavAvoidance::Low);
            agents.push_back(agent);
            o.Add<AnimationController>()->SetController(&anim);
            scene.Create("FleeFx", &o.transform()).Add<ParticleEffect>()->playOnStart = false;
            auto& label = scene.Create("Load", &o.transform());
            label.Add<WorldText>();
            if (gatherers) {
                agent->SetEnabled(false);
                label.Add<GatheredText>();
                o.Add<Gatherer>();
            }
            o.SetActive(true);
        }
        leg.assign(agents.size(), 1);
        // Ten seconds of play first (outside Frame, so that a profiler can collect Frame alone).
        for (int i = 0; i < 600; ++i) {
            if (!gatherers) Walk();
            app->Tick(kDt);
        }
    }

    // The baseline's walkers take turns between a random pile and the stockpile.
    void Walk() {
        for (size_t i = 0; i < agents.size(); ++i) {
            NavAgent* a = agents[i];
            if (a->remainingDistance() >= 1) continue;
            leg[i] = 1 - leg[i];
            a->SetDestination(leg[i] == 0 ? piles[size_t(Random::Range(0, kPiles))] : Vec3{});
        }
    }

    __attribute__((noinline)) void Frame(bool gatherers) {
        if (!gatherers) Walk();
        app->Tick(kDt);
    }

    int Moving() const {
        int n = 0;
        for (const NavAgent* a : agents) n += a->enabled() ? 1 : 0;
        return n;
    }
};

void Run(benchmark::State& state, bool gatherers) {
    GatherersScene scene(gatherers);
    for (auto _ : state) scene.Frame(gatherers);
    state.counters["agents_on"] = double(scene.Moving());
    if (gatherers) {
        const StockPile* stock = Scene::FindFirst<StockPile>();
        state.counters["stockpile"] = stock ? double(stock->_gathered) : 0;
    }
}

void BM_GatherersSceneFrame(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_GatherersSceneFrame)->Unit(benchmark::kMillisecond);

void BM_SameSceneWithoutGatherersFrame(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_SameSceneWithoutGatherersFrame)->Unit(benchmark::kMillisecond);

}  // namespace
