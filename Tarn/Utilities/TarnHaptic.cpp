/*
 * Turns haptic requests into platform vibrations with a minimum gap between them. The light,
 * medium and hard presets read their duration and amplitude from the settings data, then go
 * through Haptic, which checks the shared next-allowed time and the player's switch.
 */
#include "Tarn/Utilities/TarnHaptic.h"

#include "Engine/Content/Scenes.h"
#include "Engine/Core/Time.h"
#include "Engine/Services/HapticsService.h"
#include "Engine/Services/Services.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/HapticSettings.h"
#include "Tarn/Utilities/FeedbackSwitches.h"

namespace Tarn {

namespace {
// Once per launch, after the first scene has loaded.
const bool spacingReset = [] {
    Engine::Scenes::AddLaunchHook([] { TarnHaptic::ResetLastTime(); });
    return true;
}();
}  // namespace

void TarnHaptic::HapticLight() {
    if (auto* s = Tarn::Utilities::CommonGameplayFacade::_hapticData()) Haptic(s->lightDuration, s->lightAmplitude);
}

void TarnHaptic::HapticMedium() {
    if (auto* s = Tarn::Utilities::CommonGameplayFacade::_hapticData()) Haptic(s->mediumDuration, s->mediumAmplitude);
}

void TarnHaptic::HapticHard() {
    if (auto* s = Tarn::Utilities::CommonGameplayFacade::_hapticData()) Haptic(s->heavyDuration, s->heavyAmplitude);
}

void TarnHaptic::Haptic(int32_t duration, int32_t amplitude) {
    const float now = Engine::Time::Now();
    if (now < _timeOfNextHaptic) return;
    // The player's vibration switch: off drops the request without taking up the spacing.
    if (!FeedbackSwitches::VibrationOn()) return;
    Engine::Services::Haptics().Vibrate(duration, amplitude);
    // Only a request that reached the service moves the limit: one sent at 10.0 s blocks others
    // until about 10.3 s.
    _timeOfNextHaptic = now + MinDelayBetweenHaptics;
}

void TarnHaptic::ResetLastTime() { _timeOfNextHaptic = 0; }

}  // namespace Tarn
