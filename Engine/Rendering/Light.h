#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Math/Color.h"

namespace Engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// A light of the scene. A directional light shines along its object's forward (+Z); point and
// spot lights sit at the object's position, a spot light pointing along forward.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;      // point and spot lights
    float spotAngle = 30;  // full cone angle in degrees
    LightShadows shadows = LightShadows::None;

    static void Reflect(TypeBuilder<Light>& b);

    // Every enabled light on an active object, in the order they came alive.
    static const std::vector<Light*>& AllLive();

    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Engine
