/*
 * Chases or flees a target in a straight line. Entering asks the supplier for a target and draws a
 * speed; each tick then turns the body and moves it along its new facing, and leaving stops it.
 * The constructor chosen decides whether a CharacterBody or a RigidBody does the moving.
 */
#include "AI/Agents/MoveTowardsTargetState.h"

#include <utility>

#include "Engine/Core/Error.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/CharacterBody.h"
#include "Engine/Physics/RigidBody.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn::AI::Hunter {

MoveTowardsTargetState::MoveTowardsTargetState(Engine::Transform& transform, Engine::CharacterBody* cc,
                                               TargetSupplier getNearestTarget, Engine::Vec2 runSpeedRange,
                                               int32_t direction, std::string commentary)
    : _transform(&transform),
      _cc(cc),
      _getNearestTarget(std::move(getNearestTarget)),
      _runSpeedRange(runSpeedRange),
      _direction(direction) {
    SetCommentary(std::move(commentary));
}

// Leaves _cc empty, which is what sends Velocity and SetVelocity on to the rigid body.
MoveTowardsTargetState::MoveTowardsTargetState(Engine::Transform& transform, Engine::RigidBody* rb,
                                               TargetSupplier getNearestTarget, Engine::Vec2 runSpeedRange,
                                               int32_t direction)
    : _transform(&transform),
      _rb(rb),
      _getNearestTarget(std::move(getNearestTarget)),
      _runSpeedRange(runSpeedRange),
      _direction(direction) {}

Engine::Vec3 MoveTowardsTargetState::Velocity() const {
    if (const Engine::CharacterBody* cc = _cc.Get()) return cc->velocity();
    if (const Engine::RigidBody* rb = _rb.Get()) return rb->velocity();
    return {};
}

void MoveTowardsTargetState::SetVelocity(Engine::Vec3 velocity) {
    if (Engine::CharacterBody* cc = _cc.Get())
        cc->Walk(velocity);
    else if (Engine::RigidBody* rb = _rb.Get())
        rb->SetVelocity(velocity);
}

void MoveTowardsTargetState::OnEnter() {
    // An empty supplier names no target.
    _target = _getNearestTarget ? _getNearestTarget() : nullptr;
    // One draw serves the whole run, so the speed stays constant between ticks. It is drawn again
    // when Tick calls OnEnter to replace a lost target.
    _runSpeed = Tarn::Utilities::TarnMath::Random(_runSpeedRange.x, _runSpeedRange.y);
}

void MoveTowardsTargetState::FaceToEnemy() {
    Engine::Transform* body = _transform.Get();
    const Engine::Transform* target = _target.Get();
    if (!body || !target) return;
    const Engine::Vec3 offset = target->position() - body->position();
    if (target == body || offset.Length() < 0.01f) throw Engine::Error("Face to yourself!");
    // With direction -1 and an offset of (3, 2, 4) this gives (-3, -2, -4), and clearing y leaves
    // (-3, 0, -4): the body turns its back without tilting.
    Engine::Vec3 forward = offset * float(_direction);
    forward.y = 0;
    // Straight above or below leaves a zero vector, which keeps the facing.
    body->SetForward(forward);
}

void MoveTowardsTargetState::Tick() {
    const Engine::Transform* target = _target.Get();
    // A target marked for destruction can still be reached through its handle, so it is treated as
    // lost too. The supplier gets one chance per tick to name another, and without one the body is
    // neither turned nor given a new velocity.
    if (!target || target->sceneObject().IsDestroyPending()) {
        OnEnter();
        target = _target.Get();
        if (!target || target->sceneObject().IsDestroyPending()) return;
    }
    Engine::Transform* body = _transform.Get();
    if (!body) return;
    // Must come before SetVelocity, which moves along the forward axis set here.
    FaceToEnemy();
    SetVelocity(body->forward() * _runSpeed);
}

// A rigid body keeps the velocity it was given, so without this it would run on into the next
// state.
void MoveTowardsTargetState::OnExit() { SetVelocity({}); }

}  // namespace Tarn::AI::Hunter
