#include "Engine/UI/UiTexture.h"

#include "Engine/Core/Register.h"

namespace Engine {

ENGINE_REGISTER(UiTexture, UiGraphic)

void UiTexture::Reflect(TypeBuilder<UiTexture>& type) {
    type.Field("texture", &UiTexture::_texture).Field("uvRect", &UiTexture::_uvRect);
}

}  // namespace Engine
