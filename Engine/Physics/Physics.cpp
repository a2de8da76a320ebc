/*
 * Free functions that forward queries and settings to the PhysicsWorld instance, plus the RayHit
 * accessors that lead from a hit to its object. No state is kept here, so settings changed through
 * these functions live in the world itself.
 */
#include "Engine/Physics/Physics.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"

namespace Engine {

// The collider is looked up at each call and may be null by then, so callers must check the
// result.
SceneObject* RayHit::sceneObject() const {
    Collider* c = collider.Get();
    return c ? &c->sceneObject() : nullptr;
}

Transform* RayHit::transform() const {
    Collider* c = collider.Get();
    return c ? &c->transform() : nullptr;
}

// Also null when the collider has no enabled body; the answer reflects this call, not the moment
// of the hit.
RigidBody* RayHit::rigidBody() const {
    Collider* c = collider.Get();
    return c ? c->attachedBody() : nullptr;
}

namespace Physics {

std::optional<RayHit> CastRay(const Ray& ray, float maxDistance, LayerMask mask, TriggerQuery triggers) {
    return PhysicsWorld::Get().CastRay(ray, maxDistance, mask, triggers);
}

std::vector<RayHit> CastRayAll(const Ray& ray, float maxDistance, LayerMask mask, TriggerQuery triggers) {
    std::vector<RayHit> out;
    PhysicsWorld::Get().CastRayAll(ray, maxDistance, mask, triggers, out);
    return out;
}

std::vector<Collider*> QuerySphere(Vec3 center, float radius, LayerMask mask, TriggerQuery triggers) {
    std::vector<Collider*> out;
    // The world's query has two outputs: here the span is empty and the vector is passed, while
    // the overload below does the reverse.
    PhysicsWorld::Get().QuerySphere(center, radius, mask, triggers, {}, &out);
    return out;
}

int QuerySphere(Vec3 center, float radius, std::span<Collider*> results, LayerMask mask, TriggerQuery triggers) {
    return PhysicsWorld::Get().QuerySphere(center, radius, mask, triggers, results, nullptr);
}

Vec3 Gravity() { return PhysicsWorld::Get().gravity(); }
void SetGravity(Vec3 gravity) { PhysicsWorld::Get().SetGravity(gravity); }
bool QueriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers(); }
void SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().SetQueriesHitTriggers(hit); }
void SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace Physics
}  // namespace Engine
