#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "AI/Machine/AIState.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
class CharacterBody;
class RigidBody;
class Transform;
}  // namespace Engine

namespace Tarn::AI::Hunter {

// Runs a body toward (direction +1) or away from (-1) the target its supplier names, at a speed
// drawn on entry, by simple moves of a character controller or else by a rigid body's velocity.
class MoveTowardsTargetState : public AIState {
public:
    using TargetSupplier = std::function<Engine::Transform*()>;

    MoveTowardsTargetState(Engine::Transform& transform, Engine::CharacterBody* cc, TargetSupplier getNearestTarget,
                           Engine::Vec2 runSpeedRange, int32_t direction, std::string commentary);
    MoveTowardsTargetState(Engine::Transform& transform, Engine::RigidBody* rb, TargetSupplier getNearestTarget,
                           Engine::Vec2 runSpeedRange, int32_t direction);

    // The controller's velocity if there is one, else the rigid body's.
    Engine::Vec3 Velocity() const;
    // A simple move of the controller at that velocity if there is one, else the rigid body's
    // velocity is set.
    void SetVelocity(Engine::Vec3 velocity);

    void OnEnter() override;
    void Tick() override;
    void OnExit() override;
    // Turns the body to face along _direction × (target − body), kept horizontal. Raises
    // "Face to yourself!" when the target is the body or closer than 0.01.
    void FaceToEnemy();

    Engine::Transform* Target() const { return _target.Get(); }
    float RunSpeed() const { return _runSpeed; }

private:
    Engine::Ptr<Engine::Transform> _transform;
    Engine::Ptr<Engine::CharacterBody> _cc;
    Engine::Ptr<Engine::RigidBody> _rb;
    TargetSupplier _getNearestTarget;
    Engine::Vec2 _runSpeedRange;
    int32_t _direction;
    Engine::Ptr<Engine::Transform> _target;
    float _runSpeed = 0;
};

}  // namespace Tarn::AI::Hunter
