// A 20-object template with a few components per object, 100 copies per round: handed out by the
// pool hub and brought back by their lifetime in the next frame, against instantiated and
// destroyed at the end of the frame. "us_per_copy" is one copy's round trip, the frame included;
// "allocs_per_spawn" counts every heap allocation of the pooled round trip after warm-up.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/Engine/AllocationCounter.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Engine/Engine.h"
#include "Tarn/Core/CoreSettings.h"
#include "Tarn/Gameplay/PoolHub.h"
#include "Tarn/Gameplay/PoolMember.h"
#include "Tarn/Gameplay/PoolType.h"

namespace PoolBench {

using namespace Engine;

// Authored state of the kind a coin icon or an effect carries.
class Wobble : public Component {
public:
    float speed = 1;
    int level = 0;
    Ptr<SceneObject> peer;
    std::vector<Vec3> path{{0, 0, 0}, {1, 0, 0}};
    static void Reflect(TypeBuilder<Wobble>& t) {
        t.Field("speed", &Wobble::speed).Field("level", &Wobble::level).Field("peer", &Wobble::peer).Field("path", &Wobble::path);
    }
};

class Label : public Component {
public:
    std::string text = "a label longer than the small-string buffer";
    Color color{1, 1, 1, 1};
    static void Reflect(TypeBuilder<Label>& t) { t.Field("text", &Label::text).Field("color", &Label::color); }
};

}  // namespace PoolBench
ENGINE_REGISTER(PoolBench::Wobble, Engine::Component)
ENGINE_REGISTER(PoolBench::Label, Engine::Component)

namespace PoolBench {
namespace {

constexpr int kCopies = 100;
constexpr double kFrame = 1.0 / 60;

struct Setup {
    Setup() {
        Log::SetConsoleOutput(false);
        app = std::make_unique<Application>();
        Assets::Add<Tarn::Utils::CoreSettings>("CoreSettings");
        store = std::make_unique<Scene>("Templates", false);
        SceneObject& root = store->Create("Coin");
        member = root.Add<Tarn::PoolMember>();
        std::vector<SceneObject*> all{&root};
        for (int i = 1; i < 20; ++i) {
            SceneObject& parent = *all[size_t((i - 1) / 3)];
            SceneObject& o = store->Create("Part" + std::to_string(i), &parent.transform());
            o.Add<Wobble>()->peer = all[size_t(i / 2)];
            o.Add<Label>();
            all.push_back(&o);
        }
        root.Add<Wobble>();
    }
    ~Setup() {
        app.reset();
        store.reset();
    }
    std::unique_ptr<Application> app;
    std::unique_ptr<Scene> store;
    Tarn::PoolMember* member = nullptr;
};

void Report(benchmark::State& state) {
    state.SetItemsProcessed(int64_t(state.iterations()) * kCopies);
    state.counters["us_per_copy"] = benchmark::Counter(double(state.iterations()) * kCopies * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PooledRoundTrip(benchmark::State& state) {
    Setup s;
    auto& type = Assets::Add<Tarn::PoolType>("Coins");
    type.poolName = "Coins";
    type.templateObject = s.member;
    type.size = kCopies;
    type.lifetime = 0.01f;  // back within the next frame
    auto* hub = s.app->ActiveScene().Create("Hub").Add<Tarn::PoolHub>();
    hub->_createPoolAsDedicatedObjects = true;
    auto round = [&] {
        for (int i = 0; i < kCopies; ++i) benchmark::DoNotOptimize(&hub->Spawn(&type, Vec3{float(i), 0, 0}));
        s.app->Tick(kFrame);
    };
    for (int i = 0; i < 3; ++i) round();  // the pool, the tween pool and the frame lists grow here
    const int64_t before = BenchSupport::AllocationCount();
    for (auto _ : state) round();
    const int64_t allocations = BenchSupport::AllocationCount() - before;
    Report(state);
    state.counters["allocs_per_spawn"] = double(allocations) / (double(state.iterations()) * kCopies);
}
BENCHMARK(BM_PooledRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_InstantiateRoundTrip(benchmark::State& state) {
    Setup s;
    const SceneObject& original = s.member->sceneObject();
    std::vector<SceneObject*> made;
    made.reserve(kCopies);
    for (auto _ : state) {
        for (int i = 0; i < kCopies; ++i) made.push_back(&Instantiate(original, Vec3{float(i), 0, 0}, Quat::Identity()));
        for (SceneObject* o : made) Destroy(o);
        made.clear();
        s.app->Tick(kFrame);
    }
    Report(state);
}
BENCHMARK(BM_InstantiateRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace PoolBench
