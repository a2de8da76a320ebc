#pragma once
#include <array>

#include "Engine/UI/UiImage.h"

namespace Engine {

// An image with rounded corners, a radius (in the rectangle's units) per corner in the order
// upper left, upper right, lower right, lower left. The cut corners do not take the pointer.
class UiRoundedImage final : public UiImage {
public:
    static void Reflect(TypeBuilder<UiRoundedImage>& type);

    const std::array<float, 4>& cornerRadii() const { return _cornerRadii; }
    float cornerRadius(int corner) const;
    // Negative radii count as 0.
    void SetCornerRadii(const std::array<float, 4>& radii);
    void SetCornerRadius(int corner, float radius);
    void SetAllCornerRadii(float radius) { SetCornerRadii({radius, radius, radius, radius}); }

    bool HitTest(Vec2 local, const Rect& rect) const override;

private:
    std::array<float, 4> _cornerRadii{0, 0, 0, 0};
};

}  // namespace Engine
