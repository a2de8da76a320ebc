#pragma once
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Math/Quat.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

struct PhysicsProxy;

// How AddForce / AddTorque apply their vector.
enum class ForceKind {
    Force,           // continuous, over the next physics step: dv = F / m * step
    Impulse,         // at once: dv = F / m
    VelocityChange,  // at once, mass ignored: dv = F
    Acceleration,    // continuous, mass ignored: dv = F * step
};

// Axes a body may not move along or turn about (world axes). Combine with |.
enum class BodyLock : uint32_t {
    None = 0,
    PositionX = 1u << 0,
    PositionY = 1u << 1,
    PositionZ = 1u << 2,
    RotationX = 1u << 3,
    RotationY = 1u << 4,
    RotationZ = 1u << 5,
    Position = 7u,
    Rotation = 7u << 3,
    All = 63u,
};
constexpr BodyLock operator|(BodyLock a, BodyLock b) { return BodyLock(uint32_t(a) | uint32_t(b)); }
constexpr BodyLock operator&(BodyLock a, BodyLock b) { return BodyLock(uint32_t(a) & uint32_t(b)); }
constexpr BodyLock operator~(BodyLock a) { return BodyLock(~uint32_t(a) & uint32_t(BodyLock::All)); }
constexpr bool Has(BodyLock set, BodyLock bit) { return (uint32_t(set) & uint32_t(bit)) != 0; }

// Simulated motion for the colliders of its scene object. The first collider on the object is
// the body's shape; further colliders on the object follow the body without adding to its
// dynamics. A dynamic body moves its transform after every physics step; writing its transform
// teleports it. A kinematic body is moved by code (its transform, or MoveTo / TurnTo) and pushes
// dynamic bodies; it reports contacts with every collider it touches, static ones included.
class RigidBody : public Component {
public:
    static void Reflect(TypeBuilder<RigidBody>& type);

    float mass() const { return _mass; }
    void SetMass(float mass);  // at least 1e-7
    bool isKinematic() const { return _kinematic; }
    // Turning a kinematic body dynamic hands it to the simulation with the velocity its moves had.
    void SetKinematic(bool kinematic);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    BodyLock constraints() const { return _constraints; }
    void SetConstraints(BodyLock constraints);
    // Velocity damping per second: each step scales velocity by 1 / (1 + drag * step).
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);

    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);

    Vec3 position() const;
    Quat rotation() const;
    void SetPosition(Vec3 position);  // teleport
    void SetRotation(Quat rotation);
    // Moves to the pose during the next physics step (a kinematic body gets the matching velocity).
    void MoveTo(Vec3 position);
    void TurnTo(Quat rotation);

    void AddForce(Vec3 force, ForceKind kind = ForceKind::Force);
    void AddForceAt(Vec3 force, Vec3 worldPoint, ForceKind kind = ForceKind::Force);
    void AddTorque(Vec3 torque, ForceKind kind = ForceKind::Force);
    // A push away from `center`, falling off linearly to nothing at `radius` (radius 0: no
    // falloff). The direction is taken from a point `upwards` below the centre, which lifts.
    void AddExplosion(float strength, Vec3 center, float radius, float upwards = 0,
                      ForceKind kind = ForceKind::Force);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnabled() override;
    void OnDisabled() override;
    ~RigidBody() override;

private:
    friend class PhysicsWorld;
    void Changed();

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _kinematic = false;
    BodyLock _constraints = BodyLock::None;

    // Velocities while the body is out of the world, and across rebuilds.
    Vec3 _velocity;
    Vec3 _angularVelocity;
    bool _hasMove = false, _hasTurn = false;
    Vec3 _movePosition;
    Quat _moveRotation;
    PhysicsProxy* _proxy = nullptr;
};

}  // namespace Engine
