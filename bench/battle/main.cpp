// The island battle benchmark: the same seeded fight on engine objects and on plain arrays.
#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <sys/resource.h>

#include "Engine/Log/Log.h"
#include "bench/battle/BattleWorkload.h"

namespace {
// Constant-initialised, so allocations made by other files' static constructors are already
// counted correctly. Relaxed order is enough because the number guards no other data.
std::atomic<uint64_t> allocations{0};
uint64_t CountAllocations() { return allocations.load(std::memory_order_relaxed); }

// The figure is a high-water mark for the whole process and never falls. With both variants
// selected, the engine line therefore includes whatever peak the plain run reached before it.
long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}
}  // namespace

// Counts every allocation; the replaced pair keeps malloc and free matched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for a size of zero, which would turn a valid empty request into
    // bad_alloc, so at least one byte is asked for.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    CLI::App cli{"battle: the island battle workload on engine objects and on plain arrays"};
    int n = 500;
    int steps = Battle::kMaxSteps;
    std::string variant = "both";
    cli.add_option("--n", n, "Units per side")->check(CLI::Range(1, 100000));
    cli.add_option("--steps", steps, "Most steps to run")->check(CLI::Range(1, Battle::kMaxSteps));
    cli.add_option("--variant", variant, "engine, plain or both")->check(CLI::IsMember({"engine", "plain", "both"}));
    CLI11_PARSE(cli, argc, argv);
    Engine::Log::SetConsoleOutput(false);
    Battle::AllocationCounter = &CountAllocations;

    Battle::Outcome plain, engine;
    if (variant != "engine") {
        plain = Battle::RunPlain(n, steps);
        std::printf("plain  %s\n       peak_rss_kb=%ld\n", plain.Line().c_str(), PeakRssKb());
    }
    if (variant != "plain") {
        engine = Battle::RunEngine(n, steps);
        std::printf("engine %s\n       peak_rss_kb=%ld allocations_per_step=%.2f\n", engine.Line().c_str(), PeakRssKb(),
                    engine.allocationsPerStep);
    }
    if (variant == "both") {
        // A plain time of zero prints a ratio of 0.00 instead of dividing by zero.
        std::printf("ratio engine/plain ms_per_step=%.2f\n", plain.msPerStep > 0 ? engine.msPerStep / plain.msPerStep : 0.0);
        // The health sums are compared as exact doubles, so both variants must do the same
        // arithmetic in the same order. Timings and allocations take no part, and a mismatch exits
        // with 1 so scripts can notice it.
        if (!engine.SameFight(plain)) {
            std::fprintf(stderr, "The two variants disagree: one of them is wrong.\n");
            return 1;
        }
    }
    return 0;
}
