/*
 * Exposes the settings that CameraShaker reads from a profile: the delay when a shake is
 * requested, the frequency when it starts, and the intensity and time both then and during the
 * fade, so editing those two changes a running shake.
 */
#include "Tarn/Cameras/ShakeProfile.h"

#include "Engine/Core/Register.h"

namespace Tarn::Cameras {

void ShakeProfile::Reflect(Engine::TypeBuilder<ShakeProfile>& t) {
    t.Field("frequency", &ShakeProfile::frequency, "frequency gain of the camera noise while shaking (1 is the noise's own speed)")
        .Field("intensity", &ShakeProfile::intensity, "amplitude gain of the camera noise at the start; fades linearly to 0")
        .Field("time", &ShakeProfile::time, "seconds the shake lasts; 0 or less ends it on the next frame")
        .Field("delay", &ShakeProfile::delay, "seconds of game time before the shake starts");
}

}  // namespace Tarn::Cameras

ENGINE_REGISTER(Tarn::Cameras::ShakeProfile, Engine::Asset)
