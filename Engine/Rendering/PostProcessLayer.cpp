/*
 * Describes the glow and colour grade settings to the reflection system and registers the
 * component. No picture is processed here: the code only ties each setting's name to its member
 * and a help text, while the defaults stay in the class.
 */
#include "Engine/Rendering/PostProcessLayer.h"

#include "Engine/Core/Register.h"

namespace Engine {

// The texts state the units and neutral values of the settings, so they have to change along with
// the meaning of a field. By the threshold's text, a pixel of (0.9, 0.2, 0.1) counts as 0.9 and
// glows at the default of 0.8.
void PostProcessLayer::Reflect(TypeBuilder<PostProcessLayer>& b) {
    b.Field("glow", &PostProcessLayer::glow, "bright pixels bleed light around them")
        .Field("glowThreshold", &PostProcessLayer::glowThreshold,
               "brightness of a pixel's strongest channel above which it glows; 1 is full white; emission and "
               "strong lights lift pixels past it")
        .Field("glowIntensity", &PostProcessLayer::glowIntensity, "strength of the glow added to the picture; 0 for none")
        .Field("glowRadius", &PostProcessLayer::glowRadius,
               "spread of the glow; 1 reaches about 1% of the picture's height, whatever its size; 0 does "
               "not spread it")
        .Field("colorGrade", &PostProcessLayer::colorGrade, "apply exposure, contrast, saturation and colorFilter")
        .Field("exposure", &PostProcessLayer::exposure, "multiplies every colour before the other steps; 1 leaves it")
        .Field("contrast", &PostProcessLayer::contrast, "spreads colours away from middle grey; 1 leaves them, 0 gives flat grey")
        .Field("saturation", &PostProcessLayer::saturation, "0 gives grey, 1 leaves the colours, above 1 makes them stronger")
        .Field("colorFilter", &PostProcessLayer::colorFilter,
               "multiplies the graded picture; white leaves it (its alpha is not used)");
}

}  // namespace Engine

ENGINE_REGISTER(Engine::PostProcessLayer, Engine::Component)
