/*
 * Lists the amplitude and duration pairs of the three vibration strengths for reflection and
 * registers the class as an asset. A new strength needs its two members added to the chain as
 * well.
 */
#include "Tarn/Core/HapticSettings.h"

#include "Engine/Core/Register.h"

namespace Tarn::Utilities {

void HapticSettings::Reflect(Engine::TypeBuilder<HapticSettings>& t) {
    t.Field("lightAmplitude", &HapticSettings::lightAmplitude)
        .Field("lightDuration", &HapticSettings::lightDuration)
        .Field("mediumAmplitude", &HapticSettings::mediumAmplitude)
        .Field("mediumDuration", &HapticSettings::mediumDuration)
        .Field("heavyAmplitude", &HapticSettings::heavyAmplitude)
        .Field("heavyDuration", &HapticSettings::heavyDuration);
}

}  // namespace Tarn::Utilities

ENGINE_REGISTER(Tarn::Utilities::HapticSettings, Engine::Asset)
