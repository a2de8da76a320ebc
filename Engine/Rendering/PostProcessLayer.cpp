/*
 * Registers the layer as a component type and describes its glow and colour-grade settings to the
 * reflection system; the drawing itself happens elsewhere.
 */
#include "Engine/Rendering/PostProcessLayer.h"

#include "Engine/Core/Register.h"

namespace Engine {

void PostProcessLayer::Reflect(TypeBuilder<PostProcessLayer>& b) {
    // The strings are separate from the members, so renaming a member does not change the name
    // reflection knows.
    b.Field("glow", &PostProcessLayer::glow)
        .Field("glowThreshold", &PostProcessLayer::glowThreshold)
        .Field("glowIntensity", &PostProcessLayer::glowIntensity)
        .Field("glowRadius", &PostProcessLayer::glowRadius)
        .Field("colorGrade", &PostProcessLayer::colorGrade)
        .Field("exposure", &PostProcessLayer::exposure)
        .Field("contrast", &PostProcessLayer::contrast)
        .Field("saturation", &PostProcessLayer::saturation)
        .Field("colorFilter", &PostProcessLayer::colorFilter);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::PostProcessLayer, Engine::Component)
