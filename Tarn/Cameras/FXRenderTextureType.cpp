/*
 * Exposes the lifetime that FXCamera::PlayFX waits for before it switches the kind's image and
 * particles off.
 */
#include "Tarn/Cameras/FXRenderTextureType.h"

#include "Engine/Core/Register.h"

namespace Tarn {

void FXRenderTextureType::Reflect(Engine::TypeBuilder<FXRenderTextureType>& t) {
    t.Field("lifetime", &FXRenderTextureType::lifetime, "seconds an effect of this type stays visible");
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::FXRenderTextureType, Engine::Asset)
