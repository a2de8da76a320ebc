#pragma once
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "Engine/Core/LayerMask.h"
#include "Engine/Math/Ray.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Physics/RayHit.h"

namespace Engine {

class Collider;

// Whether one query sees trigger colliders, or follows the world's setting.
enum class TriggerQuery { Default, Include, Ignore };

// Queries and settings of the active application's physics world. Every query first moves the
// colliders whose transforms changed, so it sees the scene as it is at the call.
namespace Physics {

constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// The nearest collider that the ray enters within maxDistance; colliders that contain the
// ray's origin are not hit.
std::optional<RayHit> CastRay(const Ray& ray, float maxDistance = kUnlimited,
                              LayerMask mask = LayerMask::DefaultQuery(),
                              TriggerQuery triggers = TriggerQuery::Default);
// Every such hit, nearest first.
std::vector<RayHit> CastRayAll(const Ray& ray, float maxDistance = kUnlimited,
                               LayerMask mask = LayerMask::DefaultQuery(),
                               TriggerQuery triggers = TriggerQuery::Default);
// The colliders touching or inside the sphere, nearest surface first (ties in the order the
// colliders joined the world).
std::vector<Collider*> QuerySphere(Vec3 center, float radius, LayerMask mask = LayerMask::DefaultQuery(),
                                   TriggerQuery triggers = TriggerQuery::Default);
// The same into a caller's buffer without allocating; returns how many were written. Colliders
// beyond the buffer's size (the farthest ones) are dropped.
int QuerySphere(Vec3 center, float radius, std::span<Collider*> results,
                LayerMask mask = LayerMask::DefaultQuery(), TriggerQuery triggers = TriggerQuery::Default);

Vec3 Gravity();
void SetGravity(Vec3 gravity);
// Whether queries see triggers when they don't say (default: they do).
bool QueriesHitTriggers();
void SetQueriesHitTriggers(bool hit);
// Pushes changed transforms to the physics world now (queries and steps do this themselves).
void SyncTransforms();

}  // namespace Physics
}  // namespace Engine
