/*
 * Exposes the sprite's fields to reflection under the names given here and registers the type as a
 * kind of `RenderView`.
 */
#include "Engine/Rendering/SpriteView.h"

#include "Engine/Core/Register.h"

namespace Engine {

void SpriteView::Reflect(TypeBuilder<SpriteView>& b) {
    b.Field("sprite", &SpriteView::sprite)
        .Field("color", &SpriteView::color)
        .Field("size", &SpriteView::size)
        .Field("flipX", &SpriteView::flipX)
        .Field("flipY", &SpriteView::flipY);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::SpriteView, Engine::RenderView)
