/*
 * Looks up the particle effect on the first frame and destroys the whole scene object, not just
 * this component, when the game finishes.
 */
#include "Tarn/Cameras/SpeedWindEffect.h"

#include "Engine/Core/Register.h"
#include "Engine/Rendering/ParticleEffect.h"

namespace Tarn {

void SpeedWindEffect::OnFirstFrame() { _particleSystem = Get<Engine::ParticleEffect>(); }

void SpeedWindEffect::OnGameFinish() {
    if (!sceneObject().IsDestroyPending()) Engine::Destroy(&sceneObject());
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::SpeedWindEffect, Tarn::Core::GameStateMachineUser)
