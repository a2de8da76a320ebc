#pragma once
#include <string>

#include "Engine/UI/UiGraphic.h"

namespace Engine {

template <class T>
class RecordBuilder;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// The edges of an image that a sliced image keeps unstretched, in the image's pixels.
struct ImageBorder {
    float left = 0, right = 0, top = 0, bottom = 0;

    static void Reflect(RecordBuilder<ImageBorder>& b);
};

// An image of the content folder (`sprite`, a PNG or JPEG path such as "Sprites/Coin.png";
// ImageFile) drawn in the rectangle, tinted by the colour; without one, the rectangle in the
// flat colour. Simple stretches the image over the rectangle (keeping its aspect when
// preserveAspect is on); Sliced keeps the `border` edges at their size (`pixelScale` canvas units
// per image pixel) and stretches the middle; Tiled repeats the image at that size from the lower
// left corner; a Filled image shows only the fill amount of it, growing along the fill method
// from the fill origin (0 = left / bottom / the first corner).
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
    const ImageBorder& border() const { return _border; }
    void SetBorder(ImageBorder b) { _border = b; }
    float pixelScale() const { return _pixelScale; }
    void SetPixelScale(float s) { _pixelScale = s; }

protected:
    std::string _sprite;
    ImageType _imageType = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1;
    bool _preserveAspect = false;
    ImageBorder _border;
    float _pixelScale = 1;
};

}  // namespace Engine
