/*
 * Answers time queries and guards changes to the clock settings, all through one shared TimeState.
 * While inPhysicsStep is set, game time and delta switch to the physics values; real time doesn't.
 * The setters check their argument before storing it, so a throw leaves the old value in place.
 */
#include "Engine/Core/Time.h"

#include <cmath>
#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/detail/TimeState.h"

namespace Engine {

namespace detail {
TimeState& Clock() {
    static TimeState state;
    return state;
}
}  // namespace detail

namespace Time {
using detail::Clock;

// Float steps grow with the value: near 100000 s neighbours lie about 0.008 s apart, so small
// differences need NowPrecise().
float Now() { return float(NowPrecise()); }
double NowPrecise() { return Clock().inPhysicsStep ? Clock().physicsNow : Clock().now; }
float Delta() { return Clock().inPhysicsStep ? Clock().physicsStep : float(Clock().delta); }
float RealNow() { return float(Clock().realNow); }
double RealNowPrecise() { return Clock().realNow; }
float RealDelta() { return float(Clock().realDelta); }
float Scale() { return Clock().scale; }

void SetScale(float scale) {
    // The isfinite test catches NaN, which would slip past the comparison; 0 itself is accepted.
    if (!std::isfinite(scale) || scale < 0)
        throw ArgumentError("Time scale must be a finite number of at least 0, not " + Text::Number(scale) + ".");
    Clock().scale = scale;
}

float PhysicsStep() { return Clock().physicsStep; }

void SetPhysicsStep(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0)
        throw ArgumentError("The physics step must be a finite number of seconds above 0, not " +
                            Text::Number(seconds) + ".");
    Clock().physicsStep = seconds;
}

float MaxFrameDelta() { return Clock().maxFrameDelta; }

void SetMaxFrameDelta(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0)
        throw ArgumentError("The largest frame delta must be a finite number of seconds above 0.");
    Clock().maxFrameDelta = seconds;
}

uint64_t FrameIndex() { return Clock().frame; }
uint64_t PhysicsStepIndex() { return Clock().physicsSteps; }
bool InPhysicsStep() { return Clock().inPhysicsStep; }
}  // namespace Time

}  // namespace Engine
