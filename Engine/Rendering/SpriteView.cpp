#include "Engine/Rendering/SpriteView.h"

#include "Engine/Core/Register.h"
#include "Engine/Rendering/ImageFile.h"

namespace Engine {

void SpriteView::Reflect(TypeBuilder<SpriteView>& b) {
    b.Field("sprite", &SpriteView::sprite)
        .Field("color", &SpriteView::color)
        .Field("size", &SpriteView::size)
        .Field("flipX", &SpriteView::flipX)
        .Field("flipY", &SpriteView::flipY)
        .Validate([](const SpriteView& v, std::vector<std::string>& problems) {
            ImageFile::Check("sprite", v.sprite, problems);
        });
}

}  // namespace Engine

ENGINE_REGISTER(Engine::SpriteView, Engine::RenderView)
