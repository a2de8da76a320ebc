/*
 * Registers the texture graphic and its two reflected fields, and defines the texture accessors
 * here, where RenderTarget is a complete type.
 */
#include "Engine/UI/UiTexture.h"

#include "Engine/Core/Register.h"
#include "Engine/Rendering/RenderTarget.h"

namespace Engine {

ENGINE_REGISTER(UiTexture, UiGraphic)

RenderTarget* UiTexture::texture() const { return _texture.Get(); }
void UiTexture::SetTexture(RenderTarget* texture) { _texture = texture; }

void UiTexture::Reflect(TypeBuilder<UiTexture>& type) {
    type.Field("texture", &UiTexture::_texture).Field("uvRect", &UiTexture::_uvRect);
}

}  // namespace Engine
