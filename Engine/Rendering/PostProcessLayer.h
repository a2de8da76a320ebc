#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Math/Color.h"

namespace Engine {

// Screen effects of the camera on the same object: a glow around bright pixels and a colour
// grade of the whole picture. The component's enabled flag switches all of it; a disabled layer
// (or none) leaves the camera's picture as drawn.
class PostProcessLayer : public Component {
public:
    bool glow = true;
    float glowThreshold = 0.8f;  // brightness (largest channel) above which pixels glow
    float glowIntensity = 0.7f;
    float glowRadius = 1;  // spread of the blur; 1 reaches about 1% of the picture's height
    bool colorGrade = true;
    float exposure = 1;    // multiplies the colour before the other steps
    float contrast = 1;    // around middle grey; 1 leaves it
    float saturation = 1;  // 0 gives grey, 1 leaves it
    Color colorFilter = Color::White();  // multiplies the result

    static void Reflect(TypeBuilder<PostProcessLayer>& b);
};

}  // namespace Engine
