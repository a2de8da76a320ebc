#include "Tarn/Cameras/FXRenderTextureType.h"

#include "Engine/Core/Register.h"

namespace Tarn {

void FXRenderTextureType::Reflect(Engine::TypeBuilder<FXRenderTextureType>& t) {
    t.Field("lifetime", &FXRenderTextureType::lifetime);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::FXRenderTextureType, Engine::Asset)
