/*
 * Turns a wanted velocity or motion into a swept move of the capsule through
 * PhysicsWorld::MoveCharacter, then records the ground flag and the achieved velocity that the
 * getters and the next call read.
 */
#include "Engine/Physics/CharacterBody.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

ENGINE_REGISTER(CharacterBody, Collider)

void CharacterBody::Reflect(TypeBuilder<CharacterBody>& type) { type.Field("skinWidth", &CharacterBody::_skinWidth, "gap kept between the body and what it touches"); }

CharacterBody::CharacterBody() { MakeCapsule(0.5f, 2.0f); }

void CharacterBody::Walk(Vec3 velocity) {
    float dt = Time::Delta();
    if (!(dt > 0)) return;
    Vec3 g = PhysicsWorld::Get().gravity();
    // Gravity then adds a small downward motion again: at -9.81 and dt 0.02 it is about 0.0039,
    // enough for the sweep to find the floor.
    if (_grounded) _fallSpeed = 0;
    _fallSpeed += g.y * dt;
    Vec3 motion{velocity.x * dt, _fallSpeed * dt, velocity.z * dt};
    bool grounded = false;
    Vec3 moved = PhysicsWorld::Get().MoveCharacter(*this, motion, grounded);
    _grounded = grounded;
    if (_grounded) _fallSpeed = 0;
    _velocity = moved / dt;
}

void CharacterBody::Move(Vec3 motion) {
    bool grounded = false;
    Vec3 moved = PhysicsWorld::Get().MoveCharacter(*this, motion, grounded);
    _grounded = grounded;
    float dt = Time::Delta();
    _velocity = dt > 0 ? moved / dt : Vec3{};
}

}  // namespace Engine
