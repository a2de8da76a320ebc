/*
 * Puts each light on a list owned by the current application when it is enabled and takes it off
 * when it is disabled, and gives the reflection system the light's fields and enum names.
 */
#include "Engine/Rendering/Light.h"

#include <algorithm>

#include "Engine/Core/Application.h"
#include "Engine/Core/Register.h"

namespace Engine {

namespace {
// The pointers are not owned, so a light must leave the list before it is destroyed.
struct LiveLights : EngineModule {
    std::vector<Light*> list;
};

// The bool exists only so that the lambda runs during static initialisation. Each number equals
// its enumerator's value.
const bool enumsRegistered = [] {
    RegisterEnum<LightType>({{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
    RegisterEnum<LightShadows>({{"None", 0}, {"Hard", 1}, {"Soft", 2}});
    return true;
}();
}  // namespace

void Light::Reflect(TypeBuilder<Light>& b) {
    b.Field("type", &Light::type,
            "Directional shines along the object's forward axis; only the first enabled directional light (in the "
            "order lights came alive) lights the scene; Point and Spot light nothing yet")
        .Field("color", &Light::color,
               "colour of the light on surfaces facing it, added to the ambient light; unlit materials ignore it")
        .Field("intensity", &Light::intensity, "multiplies the colour; 0 switches the light off, above 1 brightens")
        .Field("range", &Light::range, "Point and Spot: reach, metres; not drawn yet, since only directional light is")
        .Field("spotAngle", &Light::spotAngle, "Spot: full cone angle, degrees; not drawn yet, since only directional light is")
        .Field("shadows", &Light::shadows, "kept for code that switches it (the FPS booster); the renderer draws no shadows");
}

const std::vector<Light*>& Light::AllLive() { return Application::Current().Module<LiveLights>().list; }

void Light::OnEnabled() { Application::Current().Module<LiveLights>().list.push_back(this); }

void Light::OnDisabled() {
    // FindModule can come back null, and then there is nothing to leave. Erasing keeps the order
    // of the remaining lights.
    if (auto* live = Application::Current().FindModule<LiveLights>()) std::erase(live->list, this);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::Light, Engine::Component)
