#pragma once

namespace Tarn::Utilities {

// The global time scale with a physics step that follows it, and a short slow-motion effect.
class TarnTime {
public:
    // Seconds of physics step per unit of time scale.
    static constexpr float FixedDeltaTimeFactor = 0.02f;
    static constexpr float SlowMoTimeScale = 0.2f;
    // Real-time seconds the slow motion holds between its two ramps.
    static constexpr float SlowMoDuration = 1.5f;
    static constexpr float SlowMoLerpDuration = 0.3f;

    static float TimeScale();
    // Scale v and a physics step of v x FixedDeltaTimeFactor. At 0 game time stops and the step
    // keeps its last value (no step runs then, and the engine refuses a step of 0). A negative
    // or non-finite v raises ArgumentError and changes nothing.
    static void SetTimeScale(float value);

    // Ramps the scale down to SlowMoTimeScale, holds it SlowMoDuration of real time and ramps it
    // back to 1; returns at once. The ramps are tweens in game time with the library's default
    // settings. A ramp whose tween is killed early (a scene load kills every tween) jumps to its
    // end value, so the game never stays slowed down. Errors go to the unobserved task errors.
    static void SlowMo();
};

}  // namespace Tarn::Utilities
