#pragma once
// The island battle workload: a fixed, seeded fight of N units per side with melee blows and
// homing projectiles, run once on engine objects and once on plain arrays with the same rules.
#include <cstdint>
#include <string>

namespace Battle {

struct Outcome {
    int steps = 0;
    int survivorsGreen = 0;
    int survivorsRed = 0;
    double hpGreen = 0;  // health left on the living units of the side
    double hpRed = 0;
    int64_t meleeBlows = 0;
    int64_t shots = 0;
    int64_t hits = 0;
    double msPerStep = 0;
    double allocationsPerStep = 0;  // engine variant only, when counting is on

    bool SameFight(const Outcome& o) const {
        return steps == o.steps && survivorsGreen == o.survivorsGreen && survivorsRed == o.survivorsRed &&
               hpGreen == o.hpGreen && hpRed == o.hpRed && meleeBlows == o.meleeBlows && shots == o.shots && hits == o.hits;
    }
    std::string Line() const;
};

constexpr int kMaxSteps = 7200;

Outcome RunPlain(int n, int maxSteps = kMaxSteps);
Outcome RunEngine(int n, int maxSteps = kMaxSteps);

// The seeded generator of the workload (PCG32).
class Pcg32 {
public:
    Pcg32() {
        state_ = 0;
        inc_ = (1442695040888963407ull << 1) | 1u;
        Next();
        state_ += 12345;
        Next();
    }
    uint32_t Next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ull + inc_;
        uint32_t xorshifted = uint32_t(((old >> 18) ^ old) >> 27);
        uint32_t rot = uint32_t(old >> 59);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
    }
    double U01() { return Next() / 4294967296.0; }

private:
    uint64_t state_, inc_;
};

// Allocation counting, for the engine variant's allocations per step (set by the benchmark's
// counting operator new; zero when nobody counts).
extern uint64_t (*AllocationCounter)();

}  // namespace Battle
