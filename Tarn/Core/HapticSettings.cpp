/*
 * Describes three vibration strengths, each an amplitude paired with a duration, to the engine's
 * reflection and registers the asset type.
 */
#include "Tarn/Core/HapticSettings.h"

#include "Engine/Core/Register.h"

namespace Tarn::Utilities {

void HapticSettings::Reflect(Engine::TypeBuilder<HapticSettings>& t) {
    // All six values are whole numbers that default to 0, so a duration of half a second is
    // entered as 500.
    t.Field("lightAmplitude", &HapticSettings::lightAmplitude, "amplitude of a light vibration")
        .Field("lightDuration", &HapticSettings::lightDuration, "milliseconds of a light vibration")
        .Field("mediumAmplitude", &HapticSettings::mediumAmplitude, "amplitude of a medium vibration")
        .Field("mediumDuration", &HapticSettings::mediumDuration, "milliseconds of a medium vibration")
        .Field("heavyAmplitude", &HapticSettings::heavyAmplitude, "amplitude of a heavy vibration")
        .Field("heavyDuration", &HapticSettings::heavyDuration, "milliseconds of a heavy vibration");
}

}  // namespace Tarn::Utilities

ENGINE_REGISTER(Tarn::Utilities::HapticSettings, Engine::Asset)
