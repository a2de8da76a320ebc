#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/LayerMask.h"
#include "Engine/Math/Ray.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/RigidBody.h"

namespace Engine {

class CharacterBody;
class Collider;
class RigidBody;
class SceneObject;

// The per-application physics module over Bullet. It steps in FrameHook::PhysicsSimulate with
// Time::PhysicsStep(), collects contacts from Bullet's pairs during the step and delivers them
// in FrameHook::PhysicsContacts, never inside Bullet's step.
class PhysicsWorld final : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current application's world, created on first use.
    static PhysicsWorld& Get();
    // The current application's world if it has one.
    static PhysicsWorld* Find();

    Vec3 gravity() const;
    void SetGravity(Vec3 gravity);
    // The layer collision matrix: colliders on two layers meet only when these say so (the
    // content's PhysicsSettings asset sets it when the world is made). Queries ignore it.
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    // Row n holds the layers that collide with layer n; the rows must be symmetric.
    void SetLayerMatrix(const std::array<uint32_t, 32>& rows);
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);

    // One simulation step of `seconds`: moves changed transforms in, steps, moves dynamic bodies'
    // transforms out and collects contact changes for DeliverContacts.
    void Step(float seconds);
    // Runs the contact callbacks collected by the last steps.
    void DeliverContacts();
    void SyncTransforms();

    std::optional<RayHit> CastRay(const Ray& ray, float maxDistance, LayerMask mask, TriggerQuery triggers);
    void CastRayAll(const Ray& ray, float maxDistance, LayerMask mask, TriggerQuery triggers,
                    std::vector<RayHit>& out);
    int QuerySphere(Vec3 center, float radius, LayerMask mask, TriggerQuery triggers,
                    std::span<Collider*> out, std::vector<Collider*>* all);

    size_t ObjectCount() const;   // physics objects in the Bullet world
    size_t ContactCount() const;  // ongoing contact pairs

    // Used by the physics components.
    void Attach(Collider& c);
    void Detach(Collider& c);
    void Refresh(Collider& c);
    // Drops the physics objects of a component that is going away without its callbacks.
    void Forget(Collider& c);
    void Forget(RigidBody& b);
    void Attach(RigidBody& b);
    void Detach(RigidBody& b);
    void Refresh(RigidBody& b);
    void ReadVelocities(const RigidBody& b, Vec3& linear, Vec3& angular) const;
    void WriteVelocities(RigidBody& b, Vec3 linear, Vec3 angular);
    void ApplyForce(RigidBody& b, Vec3 force, Vec3 worldPoint, bool atPoint, ForceKind kind);
    void ApplyTorque(RigidBody& b, Vec3 torque, ForceKind kind);
    void QueueMove(RigidBody& b);
    bool IsSleeping(const RigidBody& b) const;
    void WakeUp(RigidBody& b);
    // Returns the achieved displacement; `grounded` tells whether a floor stopped the motion.
    Vec3 MoveCharacter(CharacterBody& body, Vec3 motion, bool& grounded);

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
