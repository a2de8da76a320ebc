/*
 * Lists the sprite's editable fields with their help texts, adds a check of the image path, and
 * registers the type under RenderView; nothing is drawn here.
 */
#include "Engine/Rendering/SpriteView.h"

#include "Engine/Core/Register.h"
#include "Engine/Rendering/ImageFile.h"

namespace Engine {

void SpriteView::Reflect(TypeBuilder<SpriteView>& b) {
    b.Field("sprite", &SpriteView::sprite,
            "PNG or JPEG image of the content folder, by its path, such as \"Sprites/Coin.png\" (empty: a flat "
            "coloured quad)")
        .Field("color", &SpriteView::color, "tint, times the material's colour; alpha 0 hides the sprite")
        .Field("size", &SpriteView::size, "(width, height) of the quad in metres at scale 1; it always faces the camera")
        .Field("flipX", &SpriteView::flipX, "mirror the image left to right")
        .Field("flipY", &SpriteView::flipY, "mirror the image top to bottom")
        .Validate([](const SpriteView& v, std::vector<std::string>& problems) {
            // The check gets the field's name along with its value, so the string should follow
            // the name given to Field above.
            ImageFile::Check("sprite", v.sprite, problems);
        });
}

}  // namespace Engine

ENGINE_REGISTER(Engine::SpriteView, Engine::RenderView)
