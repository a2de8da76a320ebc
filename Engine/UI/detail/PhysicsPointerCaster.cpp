/*
 * Turns a screen point into pointer hits on 3D colliders by casting a ray from the main camera,
 * then copying each physics hit into the caller's list. Without a physics world or a main camera
 * it adds nothing.
 */
#include "Engine/UI/detail/PhysicsPointerCaster.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RayHit.h"
#include "Engine/Rendering/Camera.h"

namespace Engine {

void PhysicsPointerCaster::operator()(Vec2 screen, std::vector<PointerHit>& out) {
    PhysicsWorld* world = PhysicsWorld::Find();
    Camera* cam = Camera::Main();
    if (!world || !cam) return;
    Ray ray = cam->RayFromScreen(screen);
    float range = cam->farClip() - cam->nearClip();
    LayerMask mask = cam->cullingMask() & LayerMask::DefaultQuery();
    // The member buffer is reused between casts to save allocations; out is only appended to, so
    // earlier hits in it survive.
    _hits.clear();
    world->CastRayAll(ray, range, mask, TriggerQuery::Default, _hits);
    for (const RayHit& h : _hits) {
        Collider* c = h.collider.Get();
        if (!c) continue;
        PointerHit p;
        p.object = &c->sceneObject();
        p.collider = c;
        p.worldPosition = h.point;
        p.worldNormal = h.normal;
        p.distance = h.distance;
        out.push_back(p);
    }
}

}  // namespace Engine
