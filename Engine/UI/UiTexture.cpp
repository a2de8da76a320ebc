/*
 * Registers a graphic that shows a render target's picture, or the part of it chosen by uvRect,
 * and gives access to that target.
 */
#include "Engine/UI/UiTexture.h"

#include "Engine/Core/Register.h"
#include "Engine/Rendering/RenderTarget.h"

namespace Engine {

ENGINE_REGISTER(UiTexture, UiGraphic)

RenderTarget* UiTexture::texture() const { return _texture.Get(); }
void UiTexture::SetTexture(RenderTarget* texture) { _texture = texture; }

void UiTexture::Reflect(TypeBuilder<UiTexture>& type) {
    // uvRect is stored as given, with no clamping to 0..1 here or in SetUvRect.
    type.Field("texture", &UiTexture::_texture,
               "the render target whose picture is shown; unset draws the rectangle in the flat colour")
        .Field("uvRect", &UiTexture::_uvRect,
               "part of the texture shown, in texture units (0..1, (0,0) its lower left); (0,0,1,1) is all of it");
}

}  // namespace Engine
