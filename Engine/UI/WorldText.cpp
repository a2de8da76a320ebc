/*
 * Registers the 3D scene label directly as a component, not as a UI graphic, and binds its six
 * fields to their reflected names.
 */
#include "Engine/UI/WorldText.h"

#include "Engine/Core/Register.h"

namespace Engine {

ENGINE_REGISTER(WorldText, Component)

void WorldText::Reflect(TypeBuilder<WorldText>& type) {
    type.Field("text", &WorldText::_text)
        .Field("fontSize", &WorldText::_fontSize)
        .Field("characterSize", &WorldText::_characterSize)
        .Field("alignment", &WorldText::_alignment)
        .Field("color", &WorldText::_color)
        .Field("font", &WorldText::_font);
}

}  // namespace Engine
