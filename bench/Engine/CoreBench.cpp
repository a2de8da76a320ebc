// One frame of 10,000 components with an empty OnFrame, side by side with a plain loop making
// the same 10,000 virtual calls; Get<T> and Ptr dereference.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Engine/Core/Register.h"
#include "Engine/Engine.h"
#include "bench/Engine/PlainObjects.h"

namespace {

using namespace Engine;

class Empty : public Component {
public:
    // The clobber acts as a compiler barrier, so the otherwise empty body is not optimised to
    // nothing.
    void OnFrame() override { benchmark::ClobberMemory(); }
};
// Two distinct types, so that BM_GetComponent can look for one among others.
class Other : public Component {};
class Target : public Component {};


}  // namespace
ENGINE_REGISTER(Other, Engine::Component)
ENGINE_REGISTER(Target, Engine::Component)
namespace {

constexpr int kCount = 10000;

void BM_Frame10kComponents(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    Application app;
    for (int i = 0; i < kCount; ++i) app.ActiveScene().Create("o").Add<Empty>();
    // An untimed first frame, so work done only once for new components stays out of the
    // measurement.
    app.Tick(1.0 / 60);
    for (auto _ : state) app.Tick(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Frame10kComponents);

// The baseline for BM_Frame10kComponents: the same count of OnFrame calls through base pointers,
// without scene or application.
void BM_Plain10kVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    // Raw pointers for the loop; `objects` owns the instances and must outlive them.
    std::vector<PlainBase*> list;
    for (int i = 0; i < kCount; ++i) {
        objects.push_back(MakePlain());
        list.push_back(objects.back().get());
    }
    for (auto _ : state) {
        for (PlainBase* p : list) p->OnFrame();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Plain10kVirtualCalls);

void BM_GetComponent(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    Application app;
    auto& o = app.ActiveScene().Create("o");
    // Two components of another type go in first, so the wanted one is the third added.
    o.Add<Other>();
    o.Add<Other>();
    o.Add<Target>();
    for (auto _ : state) benchmark::DoNotOptimize(o.Get<Target>());
}
BENCHMARK(BM_GetComponent);

void BM_PtrDereference(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    Application app;
    std::vector<Ptr<Target>> ptrs;
    for (int i = 0; i < 1000; ++i) ptrs.emplace_back(app.ActiveScene().Create("o").Add<Target>());
    for (auto _ : state) {
        // DoNotOptimize makes the compiler produce each pointer although nothing uses it. One item
        // is one dereference, 1000 per iteration.
        for (auto& p : ptrs) benchmark::DoNotOptimize(p.Get());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PtrDereference);

}  // namespace
