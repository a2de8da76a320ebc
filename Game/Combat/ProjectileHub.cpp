/*
 * StartMove stores the target, damage and side and starts the Fly routine, which re-aims, pitches
 * and advances the projectile once a frame. The flight itself deals no damage; that happens in the
 * trigger callback, which can end the projectile at any point on the way. If nothing is hit,
 * reaching the aim point stops the routine and leaves the projectile to physics until its delayed
 * removal.
 */
#include "Game/Combat/ProjectileHub.h"

#include <algorithm>

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Wait.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Game/Units/BotRoot.h"
#include "Game/Combat/Building.h"

namespace {

constexpr float kArcDegrees = -45;  // negative raises the nose
constexpr float kArcLimit = 42;
constexpr float kLieTime = 2;  // seconds the spent projectile lies before removal

}  // namespace

void ProjectileHub::Reflect(Engine::TypeBuilder<ProjectileHub>& t) {
    t.Field("target", &ProjectileHub::target, "the unit or building aimed at")
        .Field("_damage", &ProjectileHub::_damage, "damage carried")
        .Field("offset", &ProjectileHub::offset, "added to the target position to get the aim point")
        .Field("speed", &ProjectileHub::speed, "flight speed in units per second")
        .Field("min_distance", &ProjectileHub::min_distance, "arrival distance")
        .Field("distanceToTarget", &ProjectileHub::distanceToTarget, "distance to the aim point at launch")
        .Field("move_flag", &ProjectileHub::move_flag, "the projectile is flying")
        .Field("m_trans", &ProjectileHub::m_trans, "its own transform")
        .Field("_physicsBody", &ProjectileHub::_physicsBody, "rigid body on the same object (found on creation)")
        .Field("_targetPos", &ProjectileHub::_targetPos, "aim point at launch, used once the target is gone")
        .Field("_enemyAttack", &ProjectileHub::_enemyAttack, "shot by an enemy unit");
}

void ProjectileHub::OnCreated() { _physicsBody = Get<Engine::RigidBody>(); }

float ProjectileHub::PitchFor(float distance, float launchDistance) {
    // Launched at its aim point: 0 / 0 would give not-a-number; any distance left over 0 is
    // the whole arc, as the minimum makes it.
    float ratio = 0;
    // Capped at 1 for a target that has moved farther away than it was at launch.
    if (launchDistance > 0)
        ratio = std::min(distance / launchDistance, 1.0f);
    else if (distance > 0)
        ratio = 1;
    // With a launch distance of 10, 5 units to go give -22.5 degrees. At launch the product is -45
    // and is held at -42, so the pitch stays constant for roughly the first 7% of the way.
    return std::clamp(kArcDegrees * ratio, -kArcLimit, kArcLimit);
}

// A living target is followed as it moves; otherwise the point saved at launch stands in, so the
// flight can still finish.
Engine::Vec3 ProjectileHub::AimPoint() const {
    if (Engine::Transform* t = target.Get()) return t->position() + offset;
    return _targetPos;
}

void ProjectileHub::StartMove(Engine::Transform* enemy, float damage, bool enemyAttack) {
    target = enemy;
    _damage = damage;
    // Without a target the aim point is the projectile's own position plus the offset.
    _targetPos = (enemy ? enemy->position() : transform().position()) + offset;
    _enemyAttack = enemyAttack;
    m_trans = &transform();
    distanceToTarget = Engine::Vec3::Distance(transform().position(), _targetPos);
    StartRoutine(Fly());
}

Engine::Routine ProjectileHub::Fly() {
    Engine::Transform& self = transform();
    while (move_flag) {
        Engine::Vec3 aim = AimPoint();
        // Facing the aim point afresh discards last frame's pitch; without it the turns below
        // would add up.
        self.Face(aim);
        const float pitch = PitchFor(Engine::Vec3::Distance(self.position(), aim), distanceToTarget);
        self.Turn({pitch, 0, 0}, Engine::Space::Self);

        aim = AimPoint();
        const float d = Engine::Vec3::Distance(self.position(), aim);
        // Clearing the flag ends the loop after this pass, so the move below still runs once.
        // Lifting the constraints lets physics move the body while it lies there.
        if (d < min_distance) {
            move_flag = false;
            if (Engine::RigidBody* body = _physicsBody.Get()) body->SetConstraints(Engine::BodyLock::None);
            Engine::Destroy(&sceneObject(), kLieTime);
        }
        // The step is capped at the remaining distance so that a long frame cannot overshoot: at
        // speed 10 a 0.1 s frame allows 1 unit, but with 0.6 left it moves 0.6.
        self.Move(self.forward() * std::min(speed * Engine::Time::Delta(), d), Engine::Space::World);
        co_await Engine::NextFrame();
    }
}

void ProjectileHub::OnTriggerBegin(Engine::Collider& other) {
    // One hit ends it: later contacts of the same step find it on its way out.
    if (_ended) return;
    Engine::Transform* aimed = target.Get();
    // Once the target is gone, the projectile flies on to the saved point but damages nothing it
    // touches.
    if (!aimed) return;
    Engine::SceneObject& hit = other.sceneObject();
    if (hit.HasTag("Bot")) {
        BotRoot* bot = hit.Get<BotRoot>();
        // Units of the shooter's own side are passed through, and the flight goes on.
        if (!bot || bot->enemy == _enemyAttack) return;
        bot->GiveDamage(_damage);
        End();
        return;
    }
    // Other buildings in the way do not stop the shot.
    if (&hit == &aimed->sceneObject() && hit.HasTag("Building")) {
        if (Building* building = hit.Get<Building>()) building->Damaged(_damage);
        End();
    }
}

void ProjectileHub::End() {
    _ended = true;
    Engine::Destroy(&sceneObject());
}

ENGINE_REGISTER(ProjectileHub, Engine::Component)
