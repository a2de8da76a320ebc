/*
 * Describes the image settings to the reflection system and keeps the fill amount in range. The
 * drawing modes are plain stored values here: the setters in the header do not check which mode a
 * setting belongs to, so a border or fill origin survives a switch of image type and counts again
 * when its mode returns.
 */
#include "Engine/UI/UiImage.h"

#include <cmath>

#include "Engine/Core/Register.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/Rendering/ImageFile.h"

namespace Engine {

namespace {
// The constant exists for its initialiser, which registers the enum names during static
// initialisation; nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool enumsRegistered = [] {
    // The numbers repeat the declaration order of the enumerators in the header, for instance
    // Tiled as 2. Inserting one in the middle there shifts those after it, and this table has to
    // follow.
    RegisterEnum<ImageType>({{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    RegisterEnum<FillMethod>(
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    return true;
}();
}  // namespace

// UiGraphic is named as the base, and its Reflect already covers color and raycastTarget, so the
// list below holds the image's own fields.
ENGINE_REGISTER(UiImage, UiGraphic)

void UiImage::Reflect(TypeBuilder<UiImage>& type) {
    type.Field("sprite", &UiImage::_sprite,
               "PNG or JPEG of the content folder, such as \"Sprites/Coin.png\", tinted by the colour; empty (or "
               "unreadable at run time) draws the rectangle in the flat colour")
        .Field("imageType", &UiImage::_imageType,
               "Simple stretches the image over the rectangle; Sliced keeps the border edges and stretches the "
               "middle; Tiled repeats it from the lower left; Filled shows fillAmount of it")
        .Field("fillMethod", &UiImage::_fillMethod,
               "Filled only: Horizontal or Vertical grow a bar; Radial90, Radial180, Radial360 sweep around a "
               "corner, an edge's middle or the centre")
        .Field("fillOrigin", &UiImage::_fillOrigin,
               "Filled only, where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 "
               "corner 0..3 from lower left clockwise; Radial180 edge 0 bottom, 1 left, 2 top, 3 right; Radial360 "
               "0 bottom, 1 right, 2 top, 3 left")
        .Field("fillClockwise", &UiImage::_fillClockwise,
               "Filled with a radial method: sweep clockwise; off: counterclockwise. Bars ignore it")
        .Field("fillAmount", &UiImage::_fillAmount,
               "Filled only: 0..1 of the image shown; 0 shows nothing, 1 all of it (values outside are clamped)")
        .Field("preserveAspect", &UiImage::_preserveAspect,
               "Simple with a sprite: draw the largest box of the image's shape centred in the rectangle instead of "
               "stretching it")
        .Field("border", &UiImage::_border,
               "Sliced only: edges of the image, in its pixels, drawn at their size (times pixelScale) while the "
               "middle stretches")
        .Field("pixelScale", &UiImage::_pixelScale,
               "canvas units per image pixel for the sliced border and the tile size; 0 or less counts as 1")
        .Validate([](const UiImage& image, std::vector<std::string>& problems) {
            // The first argument repeats the reflected field name and has to follow it if the
            // field is renamed.
            ImageFile::Check("sprite", image.sprite(), problems);
        });
}

void ImageBorder::Reflect(RecordBuilder<ImageBorder>& b) {
    b.Field("left", &ImageBorder::left, "image pixels kept unstretched at the left edge; 0 or less: none")
        .Field("right", &ImageBorder::right, "image pixels kept unstretched at the right edge; 0 or less: none")
        .Field("top", &ImageBorder::top, "image pixels kept unstretched at the top edge; 0 or less: none")
        .Field("bottom", &ImageBorder::bottom, "image pixels kept unstretched at the bottom edge; 0 or less: none");
}

// Comparisons with NaN are false, so a clamp built on them can let it through; it is turned into 0
// first. Other values are clamped: 1.4 becomes 1 and -0.2 becomes 0.
void UiImage::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : Math::Clamp01(amount); }

}  // namespace Engine
