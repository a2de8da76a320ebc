#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Routine.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
class Collider;
class RigidBody;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

// A ranged unit's shot: homes in on its target along a raised arc and damages the first unit of
// the other side it touches. A building is hit only by a shot aimed at it.
class ProjectileHub : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<ProjectileHub>& t);

    Engine::Ptr<Engine::Transform> target;
    float _damage = 0;
    Engine::Vec3 offset{};  // added to the target's position to get the aim point
    float speed = 10;
    float min_distance = 0.5f;
    float distanceToTarget = 0;  // to the aim point at launch
    bool move_flag = true;
    Engine::Ptr<Engine::Transform> m_trans;
    Engine::Ptr<Engine::RigidBody> _physicsBody;
    Engine::Vec3 _targetPos{};  // the aim point at launch, used once the target is gone
    bool _enemyAttack = false;

    void StartMove(Engine::Transform* enemy, float damage, bool enemyAttack);

    // The nose-up angle (degrees, negative raises) for the share of the launch distance still
    // ahead; a launch distance of 0 gives 0.
    static float PitchFor(float distance, float launchDistance);

    void OnCreated() override;
    void OnTriggerBegin(Engine::Collider& other) override;

private:
    Engine::Routine Fly();
    Engine::Vec3 AimPoint() const;
    void End();

    bool _ended = false;
};
