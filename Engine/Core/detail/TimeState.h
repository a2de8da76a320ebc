#pragma once
#include <cstdint>

namespace Engine::detail {

// The clocks behind Engine::Time, written by the application's frame loop only.
struct TimeState {
    double now = 0;
    double delta = 0;
    double realNow = 0;
    double realDelta = 0;
    double physicsNow = 0;
    float scale = 1;
    float physicsStep = 0.02f;
    float maxFrameDelta = 1.0f / 3.0f;
    uint64_t frame = 0;
    uint64_t physicsSteps = 0;
    bool inPhysicsStep = false;
};

TimeState& Clock();

// Game-time deadlines (waits, scheduled calls, delayed destruction) are given in float seconds;
// a few microseconds of slack absorb the rounding of the float-to-double step, so a 0.2 s wait
// over four 0.05 s frames ends on the fourth.
inline constexpr double kTimeSlack = 1e-5;

}  // namespace Engine::detail
