/*
 * Keeps a body's settings and its last known velocities, and leaves the simulation itself to
 * PhysicsWorld. Enabling attaches the body to the world and disabling detaches it; in between,
 * `_proxy` tells the methods whether the world holds the body. Setters that alter the simulated
 * body store the value and then go through Changed, which asks the world to refresh it. Velocities
 * are read from and written to the world while there is a proxy and live in the fields otherwise,
 * whereas forces given without a proxy are dropped, not saved.
 */
#include "Engine/Physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

ENGINE_REGISTER(RigidBody, Component)

void RigidBody::Reflect(TypeBuilder<RigidBody>& type) {
    // The numbers must equal the bits of BodyLock. The combined names are sums: Position is 1 + 2
    // + 4 = 7, Rotation is 8 + 16 + 32 = 56.
    RegisterEnum<BodyLock>({{"None", 0},
                            {"PositionX", 1},
                            {"PositionY", 2},
                            {"PositionZ", 4},
                            {"RotationX", 8},
                            {"RotationY", 16},
                            {"RotationZ", 32},
                            {"Position", 7},
                            {"Rotation", 56},
                            {"All", 63}});
    RegisterEnum<ForceKind>({{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 3}});
    type.Field("mass", &RigidBody::_mass, "mass of the body")
        .Field("drag", &RigidBody::_drag, "linear damping")
        .Field("angularDrag", &RigidBody::_angularDrag, "angular damping")
        .Field("useGravity", &RigidBody::_useGravity, "gravity pulls the body")
        .Field("isKinematic", &RigidBody::_kinematic, "moved by its transform, not by forces")
        .Field("constraints", &RigidBody::_constraints, "axes of movement and rotation that are locked");
}

RigidBody::~RigidBody() {
    // Normally OnDisabled has taken it out already; never touch the dying scene object here.
    if (_proxy)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->Forget(*this);
}

void RigidBody::OnEnabled() { PhysicsWorld::Get().Attach(*this); }

void RigidBody::OnDisabled() {
    // Find, not Get: a body going away must not create a world just to leave it.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Detach(*this);
}

// Without a proxy there is nothing to refresh, and the new setting simply waits in its field.
void RigidBody::Changed() {
    if (!_proxy) return;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Refresh(*this);
}

void RigidBody::SetMass(float mass) {
    // Mass stays finite and above zero, since impulses divide by it: -5 becomes 1e-7, while NaN or
    // infinity becomes 1.
    _mass = std::isfinite(mass) ? std::max(mass, 1e-7f) : 1.0f;
    Changed();
}

void RigidBody::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic) return;
    // Saves the live velocities before the flag changes and Changed runs, so the fields carry the
    // present motion across the rebuild.
    if (PhysicsWorld* w = PhysicsWorld::Find(); w && _proxy) w->ReadVelocities(*this, _velocity, _angularVelocity);
    _kinematic = kinematic;
    Changed();
}

void RigidBody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    if (PhysicsWorld* w = PhysicsWorld::Find(); w && _proxy) w->ReadVelocities(*this, _velocity, _angularVelocity);
    _useGravity = useGravity;
    Changed();
}

void RigidBody::SetConstraints(BodyLock constraints) {
    if (PhysicsWorld* w = PhysicsWorld::Find(); w && _proxy) w->ReadVelocities(*this, _velocity, _angularVelocity);
    // The mask drops bits outside the six axes, so 65 is stored as 1 (PositionX).
    _constraints = constraints & BodyLock::All;
    Changed();
}

// With 0 as the first argument, std::max also turns NaN into 0, because 0 < NaN is false.
void RigidBody::SetDrag(float drag) { _drag = std::max(0.0f, drag); }
void RigidBody::SetAngularDrag(float drag) { _angularDrag = std::max(0.0f, drag); }

Vec3 RigidBody::velocity() const {
    Vec3 v = _velocity, w = _angularVelocity;
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && _proxy) world->ReadVelocities(*this, v, w);
    return v;
}

Vec3 RigidBody::angularVelocity() const {
    Vec3 v = _velocity, w = _angularVelocity;
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && _proxy) world->ReadVelocities(*this, v, w);
    return w;
}

void RigidBody::SetVelocity(Vec3 v) {
    // WriteVelocities takes both velocities, so the current spin is fetched first and handed back
    // unchanged.
    Vec3 w = angularVelocity();
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && _proxy) world->WriteVelocities(*this, v, w);
    else _velocity = v;
}

void RigidBody::SetAngularVelocity(Vec3 w) {
    Vec3 v = velocity();
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && _proxy) world->WriteVelocities(*this, v, w);
    else _angularVelocity = w;
}

Vec3 RigidBody::position() const { return transform().position(); }
Quat RigidBody::rotation() const { return transform().rotation(); }
void RigidBody::SetPosition(Vec3 position) { transform().SetPosition(position); }
void RigidBody::SetRotation(Quat rotation) { transform().SetRotation(rotation); }

void RigidBody::MoveTo(Vec3 position) {
    _movePosition = position;
    // Move and turn have separate flags and targets, so MoveTo followed by TurnTo leaves both
    // requested, while a second MoveTo replaces the first target.
    _hasMove = true;
    if (Application::Exists()) PhysicsWorld::Get().QueueMove(*this);
}

void RigidBody::TurnTo(Quat rotation) {
    _moveRotation = rotation.Normalized();
    _hasTurn = true;
    if (Application::Exists()) PhysicsWorld::Get().QueueMove(*this);
}

void RigidBody::AddForce(Vec3 force, ForceKind kind) {
    if (PhysicsWorld* w = PhysicsWorld::Find(); w && _proxy) w->ApplyForce(*this, force, {}, false, kind);
}

void RigidBody::AddForceAt(Vec3 force, Vec3 worldPoint, ForceKind kind) {
    if (PhysicsWorld* w = PhysicsWorld::Find(); w && _proxy) w->ApplyForce(*this, force, worldPoint, true, kind);
}

void RigidBody::AddTorque(Vec3 torque, ForceKind kind) {
    if (PhysicsWorld* w = PhysicsWorld::Find(); w && _proxy) w->ApplyTorque(*this, torque, kind);
}

void RigidBody::AddExplosion(float strength, Vec3 center, float radius, float upwards, ForceKind kind) {
    if (!_proxy) return;
    Vec3 at = position();
    float distance = Vec3::Distance(at, center);
    if (radius > 0 && distance > radius) return;
    // Cannot go negative, as bodies beyond the radius have already returned. Example: strength
    // 100, radius 10, upwards 3, centre at the origin, body at (4, 0, 0). The distance is 4 and
    // the falloff 0.6; the direction from (0, -3, 0) is (0.8, 0.6, 0), so the vector applied is
    // (48, 36, 0).
    float falloff = radius > 0 ? 1 - distance / radius : 1;
    Vec3 from = center - Vec3::Up() * upwards;
    Vec3 dir = (at - from).Normalized();
    // A body exactly at the lowered point has no direction away from it, so it is pushed straight
    // up.
    if (dir.SqrLength() == 0) dir = Vec3::Up();
    AddForce(dir * (strength * falloff), kind);
}

bool RigidBody::IsSleeping() const {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w && w->IsSleeping(*this);
}

void RigidBody::WakeUp() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->WakeUp(*this);
}

}  // namespace Engine
