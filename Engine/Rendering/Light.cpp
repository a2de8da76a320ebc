/*
 * Keeps the current application's list of enabled lights, which each light joins and leaves
 * through its enable and disable hooks.
 */
#include "Engine/Rendering/Light.h"

#include <algorithm>

#include "Engine/Core/Application.h"
#include "Engine/Core/Register.h"

namespace Engine {

namespace {
struct LiveLights : EngineModule {
    std::vector<Light*> list;
};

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

// Returns the list itself, not a copy, so enabling or disabling a light while looping over it can
// invalidate the iterators.
const std::vector<Light*>& Light::AllLive() { return Application::Current().Module<LiveLights>().list; }

void Light::OnEnabled() { Application::Current().Module<LiveLights>().list.push_back(this); }

void Light::OnDisabled() {
    // Skips the erase when the module does not exist; the remaining lights keep their order.
    if (auto* live = Application::Current().FindModule<LiveLights>()) std::erase(live->list, this);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::Light, Engine::Component)
