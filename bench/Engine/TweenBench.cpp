// Tween update cost against a hand-written loop computing the same values, and allocations of
// starting tweens once the pools have grown.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/Engine/AllocationCounter.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Tweening/Tweening.h"

using namespace Engine;
using namespace Engine::Tweening;

namespace {

// Measures what 100,000 endless tweens cost per update against a plain loop doing the same
// arithmetic, and counts the allocations made when tweens are started again and again. World holds
// the application, the host object and the floats; the Start functions fill the tween module with
// motions on those floats, while MakeHand and RunHand do the same on a separate array. The
// benchmarks call TweenModule::Update directly, not Tick, so the rest of the frame is not timed
// and the frame delta from World's single tick serves each update.
constexpr int kCount = 100000;
constexpr float kDt = 1.0f / 60;

// One host object owning the animated floats, as a component animating its own fields would.
struct World {
    std::unique_ptr<Application> app = std::make_unique<Application>();
    // Initialised from app, so it must stay declared after it.
    SceneObject& host = app->ActiveScene().Create("Host");
    // Must not be resized once tweens run, since setters keep raw addresses of its elements. The
    // parentheses matter: braces would make a vector of two floats.
    std::vector<float> values = std::vector<float>(kCount, 0.0f);
    World() { app->Tick(kDt); }  // sets the frame delta the tween update reads
};

// From 0.5 to 1.46 seconds (i = 100 gives 0.53), so the loops do not all turn round in the same
// frame.
float Duration(int i) { return 0.5f + float(i % 97) * 0.01f; }
// From 1 to 13, never 0, so each value really moves.
float End(int i) { return float(i % 13) + 1; }

// The same work written by hand: endless yoyo loops with the OutQuad ease into the same floats.
struct HandTween {
    // Points into the caller's vector, which must stay alive and keep its size.
    float* target;
    float start, change, duration;
    double position;
    int loop;
};

void RunHand(std::vector<HandTween>& items, float dt) {
    for (HandTween& h : items) {
        h.position += dt;
        // One subtraction is enough because dt is far below the shortest duration. With duration
        // 0.5, position 0.49 becomes about 0.5067, wraps to 0.0067 and the loop count turns odd.
        if (h.position >= h.duration) {
            h.position -= h.duration;
            ++h.loop;
        }
        float t = float(h.position / h.duration);
        // Odd loops run backwards, so the value goes on from the end instead of jumping to the
        // start: after the wrap above t is 0.0133 and becomes 0.9867.
        if (h.loop & 1) t = 1 - t;
        // OutQuad: fast at first, then slowing; t = 0.5 gives 0.75.
        float e = t * (2 - t);
        *h.target = h.start + h.change * e;
    }
}

std::vector<HandTween> MakeHand(std::vector<float>& values) {
    std::vector<HandTween> items(values.size());
    // The start is 0, so the change equals the end value, matching tweens that begin on zeroed
    // floats.
    for (int i = 0; i < int(values.size()); ++i) items[size_t(i)] = {&values[size_t(i)], 0, End(i), Duration(i), 0, 0};
    return items;
}

void StartFieldTweens(World& w) {
    // Endless loops keep the number of running tweens at kCount however many iterations are timed.
    for (int i = 0; i < kCount; ++i)
        To(w.host, w.values[size_t(i)], End(i), Duration(i)).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
}

void StartSetterTweens(World& w) {
    for (int i = 0; i < kCount; ++i) {
        // The lambdas capture this pointer by value; they outlive the loop body, so a reference to
        // a local would dangle.
        float* p = &w.values[size_t(i)];
        To(
            w.host, [p] { return *p; }, [p](float x) { *p = x; }, End(i), Duration(i))
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
}

void BM_HandWrittenLoop(benchmark::State& state) {
    std::vector<float> values(kCount, 0.0f);
    auto items = MakeHand(values);
    for (auto _ : state) {
        RunHand(items, kDt);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_HandWrittenLoop)->Unit(benchmark::kMicrosecond);

void BM_FieldTweens(benchmark::State& state) {
    World w;
    StartFieldTweens(w);
    TweenModule& m = TweenModule::Current();
    for (auto _ : state) {
        m.Update(UpdateType::Frame);
        benchmark::DoNotOptimize(w.values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["bytes_per_tween"] = double(TweenModule::BytesPerTween());
}
BENCHMARK(BM_FieldTweens)->Unit(benchmark::kMicrosecond);

void BM_SetterTweens(benchmark::State& state) {
    World w;
    StartSetterTweens(w);
    TweenModule& m = TweenModule::Current();
    for (auto _ : state) {
        m.Update(UpdateType::Frame);
        benchmark::DoNotOptimize(w.values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SetterTweens)->Unit(benchmark::kMicrosecond);

// Both sides in the same iterations, alternating, so drift of the machine hits them alike.
template <void (*Start)(World&)>
void SideBySide(benchmark::State& state) {
    World w;
    Start(w);
    std::vector<float> handValues(kCount, 0.0f);
    auto items = MakeHand(handValues);
    TweenModule& m = TweenModule::Current();
    double hand = 0, tween = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = Clock::now();
        RunHand(items, kDt);
        // Makes the compiler finish the loop's stores before the clock is read, so they are not
        // counted on the other side.
        benchmark::ClobberMemory();
        auto t1 = Clock::now();
        m.Update(UpdateType::Frame);
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        hand += std::chrono::duration<double, std::micro>(t1 - t0).count();
        tween += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    benchmark::DoNotOptimize(handValues.data());
    benchmark::DoNotOptimize(w.values.data());
    double n = double(state.iterations());
    state.counters["hand_us"] = hand / n;
    state.counters["tween_us"] = tween / n;
    // Above 1 the tweens are slower: 200 us by hand and 500 us for tweens give 2.5.
    state.counters["ratio"] = hand > 0 ? tween / hand : 0;
}
void BM_SideBySide_Fields(benchmark::State& state) { SideBySide<StartFieldTweens>(state); }
void BM_SideBySide_Setters(benchmark::State& state) { SideBySide<StartSetterTweens>(state); }
BENCHMARK(BM_SideBySide_Fields)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SideBySide_Setters)->Unit(benchmark::kMicrosecond);

// Starting, updating and killing 200,000 tweens (setters with a completion callback, and fields)
// per round: once the first round has grown the pools, rounds should not allocate at all.
void StartRound(World& w) {
    // Two tweens per float. The single update below advances 1/60 s and the shortest duration is
    // 0.5 s, so the completion callback is stored but does not run.
    for (int i = 0; i < kCount; ++i) {
        float* p = &w.values[size_t(i)];
        To(
            w.host, [p] { return *p; }, [p](float x) { *p = x; }, End(i), Duration(i))
            .SetEase(Ease::OutQuad)
            .SetLoops(2, LoopType::Yoyo)
            .OnComplete([p] { *p = 0; });
        To(w.host, w.values[size_t(i)], End(i), Duration(i));
    }
    DelayedCall(1, [] {});
    TweenModule::Current().Update(UpdateType::Frame);  // starts them all
    // Leaves no tweens for the next round; otherwise they would pile up and the pools would have
    // to keep growing.
    KillAll();
}

void BM_StartInSteadyState(benchmark::State& state) {
    World w;
    StartRound(w);  // grows the pools
    long long allocations = 0, rounds = 0;
    for (auto _ : state) {
        // Taking the difference of two readings leaves the set-up and the first round out of the
        // count.
        long long before = BenchSupport::AllocationCount();
        StartRound(w);
        allocations += BenchSupport::AllocationCount() - before;
        ++rounds;
    }
    state.counters["allocs_per_round"] = double(allocations) / double(rounds);
    state.SetItemsProcessed(state.iterations() * kCount * 2);
}
BENCHMARK(BM_StartInSteadyState)->Unit(benchmark::kMillisecond);

}  // namespace
