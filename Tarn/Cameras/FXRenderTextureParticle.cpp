/*
 * Exposes the effect kind by which FXCamera pairs this particle object with an image; the playing
 * itself is done there.
 */
#include "Tarn/Cameras/FXRenderTextureParticle.h"

#include "Engine/Core/Register.h"
#include "Tarn/Cameras/FXRenderTextureType.h"

namespace Tarn {

void FXRenderTextureParticle::Reflect(Engine::TypeBuilder<FXRenderTextureParticle>& t) {
    t.Field("type", &FXRenderTextureParticle::type, "the effect type this particle effect plays");
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::FXRenderTextureParticle, Engine::Component)
