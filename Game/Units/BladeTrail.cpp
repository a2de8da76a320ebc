/*
 * Switches the trail on its own object by the spin of an assigned rigid body, checked each frame;
 * without either it does nothing.
 */
#include "Game/Units/BladeTrail.h"

#include <cmath>

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Rendering/TrailEffect.h"

void BladeTrail::Reflect(Engine::TypeBuilder<BladeTrail>& t) {
    t.Field("_knifeBody", &BladeTrail::_knifeBody, "rigid body whose spin is watched").Field("_showTrailRotationVelocity", &BladeTrail::_showTrailRotationVelocity, "spin about z above which the trail shows");
}

void BladeTrail::OnFirstFrame() { _trailRenderer = Get<Engine::TrailEffect>(); }

void BladeTrail::OnFrame() {
    Engine::TrailEffect* trail = _trailRenderer.Get();
    Engine::RigidBody* body = _knifeBody.Get();
    if (!trail || !body) return;
    // The sign of the spin does not matter: at the default threshold of 5, -6 shows the trail and
    // exactly 5 hides it.
    trail->emitting = std::fabs(body->angularVelocity().z) > _showTrailRotationVelocity;
}

ENGINE_REGISTER(BladeTrail, Engine::Component)
