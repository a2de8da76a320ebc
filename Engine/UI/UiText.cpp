/*
 * Registers the text label for reflection: the names and numbers of its alignments, and the fields
 * that are reached by name.
 */
#include "Engine/UI/UiText.h"

#include "Engine/Core/Register.h"

namespace Engine {

namespace {
// The bool exists only so that its initializer runs the registration during static initialization.
[[maybe_unused]] const bool enumsRegistered = [] {
    RegisterEnum<TextAlignment>({{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                                 {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                                 {"LowerRight", 8}});
    return true;
}();
}  // namespace

ENGINE_REGISTER(UiText, UiGraphic)

void UiText::Reflect(TypeBuilder<UiText>& type) {
    type.Field("text", &UiText::_text)
        .Field("fontSize", &UiText::_fontSize)
        .Field("alignment", &UiText::_alignment)
        .Field("font", &UiText::_font)
        .Field("wrap", &UiText::_wrap);
}

}  // namespace Engine
