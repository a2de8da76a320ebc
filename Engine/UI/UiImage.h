#pragma once
#include <string>

#include "Engine/UI/UiGraphic.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite (by name) drawn in the rectangle; a Filled image shows only the fill amount of it,
// growing along the fill method from the fill origin (0 = left / bottom / the first corner).
class UiImage : public UiGraphic {
public:
    static void Reflect(TypeBuilder<UiImage>& type);

    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }
    ImageType imageType() const { return _imageType; }
    void SetImageType(ImageType t) { _imageType = t; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool on) { _fillClockwise = on; }
    // Kept within [0, 1]; a non-number reads as 0.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }

protected:
    std::string _sprite;
    ImageType _imageType = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1;
    bool _preserveAspect = false;
};

}  // namespace Engine
