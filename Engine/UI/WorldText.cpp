#include "Engine/UI/WorldText.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"

namespace Engine {

ENGINE_REGISTER(WorldText, Component)

void WorldText::Reflect(TypeBuilder<WorldText>& type) {
    type.Field("text", &WorldText::_text)
        .Field("fontSize", &WorldText::_fontSize)
        .Field("characterSize", &WorldText::_characterSize)
        .Field("alignment", &WorldText::_alignment)
        .Field("color", &WorldText::_color)
        .Field("font", &WorldText::_font)
        .Field("faceCamera", &WorldText::_faceCamera);
}

Quat WorldText::DrawRotation(const Quat& camera) const { return _faceCamera ? camera : transform().rotation(); }

}  // namespace Engine
