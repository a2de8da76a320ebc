#pragma once
#include "Engine/Core/Ptr.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/UiGraphic.h"

namespace Engine {

class RenderTarget;

// A texture (the picture of a render target) drawn in the rectangle; uvRect picks the part of
// it that is shown, in texture units.
class UiTexture final : public UiGraphic {
public:
    static void Reflect(TypeBuilder<UiTexture>& type);

    RenderTarget* texture() const;
    void SetTexture(RenderTarget* texture);
    Rect uvRect() const { return _uvRect; }
    void SetUvRect(Rect r) { _uvRect = r; }

private:
    Ptr<RenderTarget> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

}  // namespace Engine
