#include "Engine/UI/UiImage.h"

#include <cmath>

#include "Engine/Core/Register.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/Rendering/ImageFile.h"

namespace Engine {

namespace {
[[maybe_unused]] const bool enumsRegistered = [] {
    RegisterEnum<ImageType>({{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    RegisterEnum<FillMethod>(
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    return true;
}();
}  // namespace

ENGINE_REGISTER(UiImage, UiGraphic)

void UiImage::Reflect(TypeBuilder<UiImage>& type) {
    type.Field("sprite", &UiImage::_sprite)
        .Field("imageType", &UiImage::_imageType)
        .Field("fillMethod", &UiImage::_fillMethod)
        .Field("fillOrigin", &UiImage::_fillOrigin)
        .Field("fillClockwise", &UiImage::_fillClockwise)
        .Field("fillAmount", &UiImage::_fillAmount)
        .Field("preserveAspect", &UiImage::_preserveAspect)
        .Field("border", &UiImage::_border)
        .Field("pixelScale", &UiImage::_pixelScale)
        .Validate([](const UiImage& image, std::vector<std::string>& problems) {
            ImageFile::Check("sprite", image.sprite(), problems);
        });
}

void ImageBorder::Reflect(RecordBuilder<ImageBorder>& b) {
    b.Field("left", &ImageBorder::left)
        .Field("right", &ImageBorder::right)
        .Field("top", &ImageBorder::top)
        .Field("bottom", &ImageBorder::bottom);
}

void UiImage::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : Math::Clamp01(amount); }

}  // namespace Engine
