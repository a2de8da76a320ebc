#pragma once
#include "Engine/Core/Asset.h"
#include "Engine/Core/Ptr.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/UiGraphic.h"

namespace Engine {

// A texture (a render target's picture, for example) drawn in the rectangle; uvRect picks the
// part of it that is shown, in texture units.
class UiTexture final : public UiGraphic {
public:
    static void Reflect(TypeBuilder<UiTexture>& type);

    Asset* texture() const { return _texture.Get(); }
    void SetTexture(Asset* texture) { _texture = texture; }
    Rect uvRect() const { return _uvRect; }
    void SetUvRect(Rect r) { _uvRect = r; }

private:
    Ptr<Asset> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

}  // namespace Engine
