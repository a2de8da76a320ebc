/*
 * Registers the projectile component and reflects its target, damage and flight values by name. On
 * creation it caches the rigid body of its own object.
 */
#include "Game/ProjectileHub.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"

void ProjectileHub::Reflect(Engine::TypeBuilder<ProjectileHub>& t) {
    t.Field("target", &ProjectileHub::target)
        .Field("_damage", &ProjectileHub::_damage)
        .Field("offset", &ProjectileHub::offset)
        .Field("speed", &ProjectileHub::speed)
        .Field("min_distance", &ProjectileHub::min_distance)
        .Field("distanceToTarget", &ProjectileHub::distanceToTarget)
        .Field("move_flag", &ProjectileHub::move_flag)
        .Field("m_trans", &ProjectileHub::m_trans)
        .Field("_physicsBody", &ProjectileHub::_physicsBody)
        .Field("_targetPos", &ProjectileHub::_targetPos)
        .Field("_enemyAttack", &ProjectileHub::_enemyAttack);
}

// The flight comes with the next change.
void ProjectileHub::OnCreated() { _physicsBody = Get<Engine::RigidBody>(); }
void ProjectileHub::StartMove(Engine::Transform*, float, bool) {}
float ProjectileHub::PitchFor(float, float) { return 0; }
void ProjectileHub::OnTriggerBegin(Engine::Collider&) {}
// The co_return makes this a coroutine even though it awaits nothing; without it the body would be
// an ordinary function that returns no Routine.
Engine::Routine ProjectileHub::Fly() { co_return; }
Engine::Vec3 ProjectileHub::AimPoint() const { return _targetPos; }

ENGINE_REGISTER(ProjectileHub, Engine::Component)
