#pragma once
#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Rendering/RenderView.h"

namespace Engine {

// Draws a sprite (`sprite`: a PNG or JPEG image of the content folder by its path, such as
// "Sprites/Coin.png"; ImageFile) on a quad facing the camera, `size` world units at scale 1,
// tinted by `color` and the material's colour; a flat-coloured quad when no image is named.
class SpriteView : public RenderView {
public:
    std::string sprite;
    Color color = Color::White();
    Vec2 size{1, 1};
    bool flipX = false;
    bool flipY = false;

    static void Reflect(TypeBuilder<SpriteView>& b);

    Box3 localBounds() const override { return Box3(Vec3::Zero(), Vec3(size.x, size.y, 0)); }
};

}  // namespace Engine
