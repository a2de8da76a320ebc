// Instantiating a 50-object template: the cost of one copy (clone, reference remap, lifecycle),
// of one copy with the frame that follows it (first-frame callbacks, joining the frame lists),
// and of destroying one again. A projectile's life (a two-object template instantiated, 60 frames,
// destroyed) counts its allocations once the first lives have warmed the pools up.
#include <benchmark/benchmark.h>

#include "bench/Engine/AllocationCounter.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Engine/Engine.h"

namespace {

using namespace Engine;

// Carries plain numbers, a reference to another object and a heap-allocated list, so a copy has
// several kinds of field to deal with.
class Part : public Component {
public:
    float speed = 1;
    int level = 0;
    Ptr<SceneObject> peer;
    std::vector<Vec3> path{{0, 0, 0}, {1, 0, 0}};
    static void Reflect(TypeBuilder<Part>& t) {
        t.Field("speed", &Part::speed).Field("level", &Part::level).Field("peer", &Part::peer).Field("path", &Part::path);
    }
    void OnFrame() override {}
};

// A projectile's own component: it flies and counts its frames.
class Flight : public Component {
public:
    int frames = 0;
    float speed = 10;
    static void Reflect(TypeBuilder<Flight>& t) { t.Field("speed", &Flight::speed); }
    void OnFirstFrame() override { frames = 0; }
    void OnFrame() override {
        ++frames;
        transform().SetPosition(transform().position() + Vec3{0, 0, speed / 60});
    }
};

}  // namespace
ENGINE_REGISTER(Part, Engine::Component)
ENGINE_REGISTER(Flight, Engine::Component)
namespace {

// A root with 49 descendants in a few levels, one component each, referring to each other.
SceneObject& BuildTemplate(Scene& store) {
    SceneObject& root = store.Create("Unit");
    root.Add<Part>();
    std::vector<SceneObject*> all{&root};
    for (int i = 1; i < 50; ++i) {
        // Three children per parent: objects 1 to 3 hang under the root, 4 to 6 under object 1,
        // and 49 under object 16.
        SceneObject& parent = *all[size_t((i - 1) / 3)];
        SceneObject& o = store.Create("Part" + std::to_string(i), &parent.transform());
        auto* p = o.Add<Part>();
        // i / 2 is below i from 1 on, so the peer already exists: object 49 refers to object 24.
        p->peer = all[size_t(i / 2)];
        all.push_back(&o);
    }
    return root;
}

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    Application app;
    Scene store("Templates", false);
    SceneObject& tpl = BuildTemplate(store);
    std::vector<SceneObject*> made;
    // Room for a whole batch, so push_back never reallocates inside the timed loop.
    made.reserve(1000);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) made.push_back(&Instantiate(tpl, Vec3{float(i), 0, 0}, Quat::Identity()));
        // Destruction and the zero-length tick run with the timer stopped, and each batch starts
        // without the previous copies.
        state.PauseTiming();
        for (SceneObject* o : made) DestroyNow(o);
        made.clear();
        app.Tick(0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    // Rate with invert gives measured seconds per copy: 1000 copies in 0.02 s come out as 0.00002,
    // which is 20 microseconds.
    state.counters["us_per_instance"] =
        benchmark::Counter(double(state.iterations()) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMillisecond);

constexpr int kCopies = 200;

void PerInstance(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kCopies);
    state.counters["us_per_instance"] = benchmark::Counter(double(state.iterations()) * kCopies,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The copies and the frame after them, which runs their first-frame callbacks and their first
// frame callbacks.
void BM_Instantiate50ObjectTemplateWithFirstFrame(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    Application app;
    Scene store("Templates", false);
    SceneObject& tpl = BuildTemplate(store);
    std::vector<SceneObject*> made;
    made.reserve(kCopies);
    for (auto _ : state) {
        for (int i = 0; i < kCopies; ++i) made.push_back(&Instantiate(tpl, Vec3{float(i), 0, 0}, Quat::Identity()));
        app.Tick(1.0 / 60);
        state.PauseTiming();
        for (SceneObject* o : made) DestroyNow(o);
        made.clear();
        app.Tick(0);
        state.ResumeTiming();
    }
    PerInstance(state);
}
BENCHMARK(BM_Instantiate50ObjectTemplateWithFirstFrame)->Unit(benchmark::kMillisecond);

// Destroying copies that have lived a frame, with the end of the frame that frees them.
void BM_Destroy50ObjectTemplate(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    Application app;
    Scene store("Templates", false);
    SceneObject& tpl = BuildTemplate(store);
    std::vector<SceneObject*> made;
    made.reserve(kCopies);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kCopies; ++i) made.push_back(&Instantiate(tpl, Vec3{float(i), 0, 0}, Quat::Identity()));
        app.Tick(1.0 / 60);
        state.ResumeTiming();
        for (SceneObject* o : made) DestroyNow(o);
        made.clear();
        app.Tick(0);
    }
    PerInstance(state);
}
BENCHMARK(BM_Destroy50ObjectTemplate)->Unit(benchmark::kMillisecond);

// Twenty projectiles in flight, one made and one destroyed every third frame: each lives 60
// frames. "allocs_per_life" is every heap allocation of the process per projectile.
void BM_ProjectileLife(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    Application app;
    Scene store("Templates", false);
    SceneObject& shot = store.Create("Shot");
    shot.Add<Flight>();
    store.Create("Trail", &shot.transform());
    std::vector<SceneObject*> flying;
    int frame = 0;
    auto step = [&] {
        if (frame++ % 3 == 0) {
            flying.push_back(&Instantiate(shot, Vec3{0, 0, 0}, Quat::Identity()));
            if (flying.size() > 20) {
                Destroy(flying.front());
                flying.erase(flying.begin());
            }
        }
        app.Tick(1.0 / 60);
    };
    for (int i = 0; i < 300; ++i) step();  // the pools, the frame lists and the spare lists grow here
    const int64_t before = BenchSupport::AllocationCount();
    int64_t lives = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) step();
        ++lives;
    }
    state.counters["allocs_per_life"] = double(BenchSupport::AllocationCount() - before) / double(lives);
    state.counters["us_per_life"] = benchmark::Counter(double(lives), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProjectileLife)->Unit(benchmark::kMicrosecond);

}  // namespace
