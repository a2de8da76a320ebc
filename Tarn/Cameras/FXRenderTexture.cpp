/*
 * Hands a render target to the UI image on the object; an FXCamera that plays the kind does this
 * on its first frame and again at a play.
 */
#include "Tarn/Cameras/FXRenderTexture.h"

#include "Engine/Core/Register.h"
#include "Engine/UI/UiTexture.h"
#include "Tarn/Cameras/FXRenderTextureType.h"

namespace Tarn {

void FXRenderTexture::Reflect(Engine::TypeBuilder<FXRenderTexture>& t) { t.Field("type", &FXRenderTexture::type, "the effect type this image shows"); }

void FXRenderTexture::RenderTexture(Engine::RenderTarget* texture) const {
    if (auto* image = Get<Engine::UiTexture>()) image->SetTexture(texture);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::FXRenderTexture, Engine::Component)
