/*
 * Stores a radius per corner and shapes the pointer test to match the rounded outline. Setters cut
 * off negative values only; the upper limit depends on the rectangle and is applied at each test,
 * so a large radius comes back into effect when the element grows.
 */
#include "Engine/UI/UiRoundedImage.h"

#include <algorithm>

#include "Engine/Core/Register.h"

namespace Engine {

ENGINE_REGISTER(UiRoundedImage, UiImage)

void UiRoundedImage::Reflect(TypeBuilder<UiRoundedImage>& type) {
    type.Field("cornerRadii", &UiRoundedImage::_cornerRadii,
               "radius in canvas units of the corners upper left, upper right, lower right, lower left; 0 or less "
               "keeps a corner square, more than half the shorter side counts as that. Draws the flat colour: the "
               "sprite is not drawn");
}

float UiRoundedImage::cornerRadius(int corner) const {
    // An index outside 0 to 3 reads as 0, and SetCornerRadius ignores it.
    return corner >= 0 && corner < 4 ? _cornerRadii[size_t(corner)] : 0.0f;
}

void UiRoundedImage::SetCornerRadii(const std::array<float, 4>& radii) {
    for (size_t i = 0; i < 4; ++i) _cornerRadii[i] = std::max(radii[i], 0.0f);
}

void UiRoundedImage::SetCornerRadius(int corner, float radius) {
    if (corner >= 0 && corner < 4) _cornerRadii[size_t(corner)] = std::max(radius, 0.0f);
}

bool UiRoundedImage::HitTest(Vec2 p, const Rect& r) const {
    if (!r.Contains(p)) return false;
    // A radius never exceeds half the shorter side, as when drawn.
    float limit = std::min(r.width, r.height) * 0.5f;
    const Vec2 corners[4] = {{r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}, {r.x, r.y}};
    // Signs that lead from each corner towards the middle, in the same order as the radii.
    const Vec2 inward[4] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
    for (size_t i = 0; i < 4; ++i) {
        float rad = std::min(_cornerRadii[i], limit);
        if (rad <= 0) continue;
        Vec2 centre = corners[i] + inward[i] * rad;
        Vec2 d = p - centre;
        // Only the square between the corner and the arc's centre is cut.
        bool inCornerSquare = d.x * inward[i].x < 0 && d.y * inward[i].y < 0;
        // With a corner at (0,0) and radius 20 the arc's centre is (20,20): point (2,2) has
        // squared distance 648, above 400, and misses; (10,10) has 200 and hits.
        if (inCornerSquare && d.SqrLength() > rad * rad) return false;
    }
    return true;
}

}  // namespace Engine
