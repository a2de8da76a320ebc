/*
 * Registers a text label that stands in the 3D scene and decides which way it faces when drawn.
 * The label only stores its settings; whoever draws it passes in the camera's rotation and gets
 * the rotation to use.
 */
#include "Engine/UI/WorldText.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"

namespace Engine {

ENGINE_REGISTER(WorldText, Component)

void WorldText::Reflect(TypeBuilder<WorldText>& type) {
    // Written directly to the members, so the lower limit of 1 in SetFontSize does not apply here.
    // With the defaults a line is 14 x 0.1 = 1.4 metres tall.
    type.Field("text", &WorldText::_text, "the words shown; several lines are split by \\n; empty shows nothing")
        .Field("fontSize", &WorldText::_fontSize,
               "height of a line in font units, so a line is fontSize x characterSize metres tall at scale 1; 0 "
               "or less shows nothing")
        .Field("characterSize", &WorldText::_characterSize,
               "metres per font unit; scales the whole text with the object's scale")
        .Field("alignment", &WorldText::_alignment,
               "which point of the text sits at the object's position: MiddleCenter centres it on it, UpperLeft "
               "grows the text right and down from it")
        .Field("color", &WorldText::_color, "colour of the letters; alpha 0 hides them")
        .Field("font", &WorldText::_font, "kept for code that reads it; every text is drawn in the one UI font")
        .Field("faceCamera", &WorldText::_faceCamera,
               "turn to the camera that draws it, so it always reads upright and left to right; off: faces along "
               "the object's forward axis");
}

// Computed per camera and never written to the transform, so several cameras can each see the text
// facing them.
Quat WorldText::DrawRotation(const Quat& camera) const { return _faceCamera ? camera : transform().rotation(); }

}  // namespace Engine
