/*
 * Applies performance settings in two separate steps: the first frame sets the frame rate target
 * and turns the log off, while Apply handles physics, shadows and post-processing and runs only
 * when called. Apply changes the objects it finds at that moment, so lights added later keep their
 * own shadow setting until it is called again.
 */
#include "Tarn/Utilities/FPSBooster.h"

#include <cmath>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/PostProcessLayer.h"

namespace Tarn::Utilities {

void FPSBooster::Reflect(Engine::TypeBuilder<FPSBooster>& t) {
    t.Field("_desiredFPS", &FPSBooster::_desiredFPS, "target frame rate")
        .Field("_physFPS", &FPSBooster::_physFPS, "physics steps per second")
        .Field("_shadows", &FPSBooster::_shadows, "whether scene lights cast shadows")
        .Field("_pp", &FPSBooster::_pp, "whether post-processing layers are enabled")
        .Method("Apply", &FPSBooster::Apply);
}

void FPSBooster::OnFirstFrame() {
    Engine::Application::SetTargetFps(_desiredFPS);
    Engine::Log::SetEnabled(false);
}

void FPSBooster::Apply() {
    // A rate of 0 would give an infinite step and an infinite rate a step of 0, so both are
    // refused; 33 gives 1 / 33, about 0.0303 s.
    if (std::isfinite(_physFPS) && _physFPS > 0) {
        Engine::Time::SetPhysicsStep(1 / _physFPS);
    } else {
        Engine::Log::Error("FPSBooster on '" + name() + "': _physFPS must be a finite number above 0, not " +
                           Engine::Text::Number(_physFPS) + "; the physics step stays " +
                           Engine::Text::Number(Engine::Time::PhysicsStep()) + " s.");
    }

    const Engine::LightShadows shadows = _shadows ? Engine::LightShadows::Hard : Engine::LightShadows::None;
    for (Engine::Light* light : Engine::Scene::FindAll<Engine::Light>()) light->shadows = shadows;

    for (auto* layer : Engine::Scene::FindAll<Engine::PostProcessLayer>(true)) layer->SetEnabled(_pp);
    for (auto* layer : Engine::Templates::Store().FindAllOf<Engine::PostProcessLayer>(true)) layer->SetEnabled(_pp);
}

}  // namespace Tarn::Utilities

ENGINE_REGISTER(Tarn::Utilities::FPSBooster, Engine::Component)
