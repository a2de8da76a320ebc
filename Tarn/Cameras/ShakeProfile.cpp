#include "Tarn/Cameras/ShakeProfile.h"

#include "Engine/Core/Register.h"

namespace Tarn::Cameras {

void ShakeProfile::Reflect(Engine::TypeBuilder<ShakeProfile>& t) {
    t.Field("frequency", &ShakeProfile::frequency)
        .Field("intensity", &ShakeProfile::intensity)
        .Field("time", &ShakeProfile::time)
        .Field("delay", &ShakeProfile::delay);
}

}  // namespace Tarn::Cameras

ENGINE_REGISTER(Tarn::Cameras::ShakeProfile, Engine::Asset)
