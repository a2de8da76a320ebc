/*
 * Applies a one-off explosion push to the bodies found when the component is enabled. OnEnabled
 * pushes those already active and stores the others in _pending, which the next OnPhysicsStep
 * works through and empties. Drawing the debug sphere is separate and changes no body.
 */
#include "Tarn/Gameplay/ExplosionForceApplier.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Color.h"
#include "Engine/Physics/RigidBody.h"
#include "Tarn/Utilities/TarnGizmos.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn {

using Tarn::Utilities::TarnMath;

void ExplosionForceApplier::Reflect(Engine::TypeBuilder<ExplosionForceApplier>& t) {
    t.Field("_force", &ExplosionForceApplier::_force, "(lowest, highest) explosion strength, drawn per body")
        .Field("_radius", &ExplosionForceApplier::_radius, "(lowest, highest) reach in metres, drawn per body; the push falls to nothing at it (0: no falloff)")
        .Field("_upwardsModifier", &ExplosionForceApplier::_upwardsModifier, "metres below the centre the push direction is taken from; larger values lift the bodies more (0: straight out)")
        .Field("_origin", &ExplosionForceApplier::_origin, "centre of the explosion (empty: this object)")
        .Field("_showGizmoo", &ExplosionForceApplier::_showGizmoo, "draw a red sphere of the mean radius at the centre each frame (debug shapes)");
}

void ExplosionForceApplier::Push(Engine::RigidBody& body, Engine::Vec3 centre) {
    // Strength and radius are drawn anew on each call, so neighbouring bodies can react
    // differently to the same centre.
    body.AddExplosion(TarnMath::RandomFloat(_force), centre, TarnMath::RandomFloat(_radius), _upwardsModifier);
}

void ExplosionForceApplier::OnEnabled() {
    // The fallback is written into _origin itself, so it stays set for later enables.
    if (!_origin) _origin = &transform();
    const Engine::Vec3 centre = _origin->position();
    for (Engine::RigidBody* body : ChildrenGets<Engine::RigidBody>()) {
        // A body that is not active yet goes into the pending list instead of being pushed now.
        if (body->IsActiveAndEnabled())
            Push(*body, centre);
        else
            _pending.emplace_back(body);
    }
}

void ExplosionForceApplier::OnPhysicsStep() {
    if (_pending.empty()) return;
    // _origin may have expired since OnEnabled, so the fallback is repeated. The position is read
    // afresh too: an origin that moved in between pushes the waiting bodies from its new place.
    const Engine::Transform* origin = _origin ? _origin.Get() : &transform();
    const Engine::Vec3 centre = origin->position();
    for (auto& ptr : _pending)
        if (Engine::RigidBody* body = ptr.Get(); body && body->IsActiveAndEnabled()) Push(*body, centre);
    // Each waiting body gets one chance: one that is gone or still inactive at this step is
    // dropped without a push.
    _pending.clear();
}

void ExplosionForceApplier::OnLateFrame() {
    if (!_showGizmoo) return;
    const Engine::Transform* origin = _origin ? _origin.Get() : &transform();
    // The real reach is drawn per body, so the sphere shows the middle of the range: a _radius of
    // (2, 6) gives 4.
    TarnGizmos::Sphere(origin->position(), (_radius.x + _radius.y) / 2, Engine::Color::Red());
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::ExplosionForceApplier, Tarn::Utilities::SmartScript)
