// Instantiating a 50-object template: the cost of one copy (clone, reference remap, lifecycle)
// and of destroying it again.
#include <benchmark/benchmark.h>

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

}  // namespace
ENGINE_REGISTER(Part, Engine::Component)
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

}  // namespace
