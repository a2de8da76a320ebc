/*
 * Hands the particle effect a pointer to the material of a mesh view. Both are looked up on each
 * enable, so moving the object under another parent changes the material only at the next one.
 */
#include "Tarn/Cameras/GetMaterialOfParticleSystemFromParent.h"

#include "Engine/Core/Register.h"
#include "Engine/Log/Log.h"
#include "Engine/Rendering/MeshView.h"
#include "Engine/Rendering/ParticleEffect.h"

namespace Tarn {

void GetMaterialOfParticleSystemFromParent::OnEnabled() {
    auto* particles = Get<Engine::ParticleEffect>();
    auto* mesh = ParentGet<Engine::MeshView>();
    if (!particles || !mesh) {
        // When both are absent the message names the particle effect.
        Engine::Log::Error("GetMaterialOfParticleSystemFromParent on " + sceneObject().name() +
                           (particles ? " finds no mesh view on its object or above it" : " has no particle effect"));
        return;
    }
    particles->SetMaterial(&mesh->material());
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::GetMaterialOfParticleSystemFromParent, Engine::Component)
