/*
 * Filters vibration requests before they reach Pulse. The duration is tested first, so a request
 * for 0 ms returns false without looking up the settings.
 */
#include "Engine/Services/HapticsService.h"

#include "Engine/Services/Services.h"
#include "Engine/Services/ServicesSettings.h"

namespace Engine {

bool HapticsService::Vibrate(int milliseconds, int amplitude) {
    if (milliseconds <= 0 || !Services::Settings().vibrationEnabled) return false;
    Pulse(milliseconds, amplitude);
    return true;
}

}  // namespace Engine
