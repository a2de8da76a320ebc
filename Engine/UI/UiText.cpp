/*
 * Registers the text label and its editable fields with the type system; the drawing is done
 * elsewhere.
 */
#include "Engine/UI/UiText.h"

#include "Engine/Core/Register.h"

namespace Engine {

namespace {
// Runs during static initialization. The numbers go row by row, three to a row, so MiddleCenter is
// 4; they must match TextAlignment.
[[maybe_unused]] const bool enumsRegistered = [] {
    RegisterEnum<TextAlignment>({{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                                 {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                                 {"LowerRight", 8}});
    return true;
}();
}  // namespace

ENGINE_REGISTER(UiText, UiGraphic)

void UiText::Reflect(TypeBuilder<UiText>& type) {
    // Fields write the private members directly, so a font size of 0 can arrive here, although
    // SetFontSize raises anything below 1 to 1.
    type.Field("text", &UiText::_text, "the words shown; \\n starts a new line; empty shows nothing")
        .Field("fontSize", &UiText::_fontSize, "line height in canvas units; 0 or less shows nothing")
        .Field("alignment", &UiText::_alignment,
               "where the lines sit in the rectangle (UpperLeft .. LowerRight); text beyond the rectangle is not "
               "clipped")
        .Field("font", &UiText::_font, "kept for code that reads it; every text is drawn in the one UI font")
        .Field("wrap", &UiText::_wrap,
               "break lines between words at the rectangle's width; off: lines run on past the edge");
}

}  // namespace Engine
