#include "Engine/Rendering/Light.h"

#include "Engine/Core/Register.h"

namespace Engine {

namespace {
const bool enumsRegistered = [] {
    RegisterEnum<LightType>({{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
    RegisterEnum<LightShadows>({{"None", 0}, {"Hard", 1}, {"Soft", 2}});
    return true;
}();
}  // namespace

void Light::Reflect(TypeBuilder<Light>& b) {
    b.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::Light, Engine::Component)
