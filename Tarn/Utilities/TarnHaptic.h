#pragma once
#include <cstdint>

namespace Tarn {

// Vibrations through the platform's haptics service, kept at least MinDelayBetweenHaptics of
// game time apart so that a burst of requests gives a few distinct pulses; requests in between
// are dropped. The spacing survives scene loads and is reset once per launch. Nothing vibrates
// while the player's vibration switch (FeedbackSwitches) is off.
class TarnHaptic {
public:
    static constexpr float MinDelayBetweenHaptics = 0.3f;

    // The strengths of the HapticSettings asset, read at the call; nothing without the asset.
    static void HapticLight();
    static void HapticMedium();
    static void HapticHard();
    // duration in milliseconds, amplitude on the platform's scale.
    static void Haptic(int32_t duration, int32_t amplitude);
    static void ResetLastTime();

    // Game time before which requests are dropped.
    static float TimeOfNextHaptic() { return _timeOfNextHaptic; }

private:
    static inline float _timeOfNextHaptic = 0;
};

}  // namespace Tarn
