/*
 * Holds the shape data of a collider and keeps the physics world in step with it. Enabling
 * attaches the collider to the world, which creates its proxy; disabling detaches it. The setters
 * and Make functions write the fields first and then call Changed, which asks the world to rebuild
 * the proxy from them. While there is no proxy, edits stay plain data until the collider is
 * attached. Bounds and centre come straight from the transform and do not involve the world.
 */
#include "Engine/Physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Rendering/MeshData.h"
#include "Engine/Rendering/MeshView.h"

namespace Engine {

ENGINE_REGISTER(Collider, Component)

void Collider::Reflect(TypeBuilder<Collider>& type) {
    RegisterEnum<ColliderShape>({{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"ConvexMesh", 3}, {"TriangleMesh", 4}});
    RegisterEnum<CapsuleAxis>({{"X", 0}, {"Y", 1}, {"Z", 2}});
    type.Field("shape", &Collider::_shape, "box, sphere, capsule, convex or triangle mesh")
        .Field("trigger", &Collider::_trigger, "reports overlaps instead of colliding")
        .Field("center", &Collider::_center, "centre in the object's frame")
        .Field("size", &Collider::_size, "box edge lengths")
        .Field("radius", &Collider::_radius, "sphere and capsule radius")
        .Field("height", &Collider::_height, "capsule height, caps included")
        .Field("direction", &Collider::_direction, "capsule axis")
        .Field("points", &Collider::_points, "convex and triangle-mesh points in the object's frame")
        .Field("triangles", &Collider::_triangles, "triangle mesh: three point indices per triangle");
    // Stops at the first index past the points, so a mesh with many bad indices gives one message
    // for them instead of thousands.
    type.Validate([](const Collider& c, std::vector<std::string>& problems) {
        if (c._triangles.size() % 3 != 0) problems.push_back("triangles: the count is not a multiple of 3");
        for (uint32_t i : c._triangles)
            if (i >= c._points.size()) {
                problems.push_back("triangles: index " + std::to_string(i) + " is past the points");
                break;
            }
    });
}

Collider::~Collider() {
    // Normally OnDisabled has taken it out already; never touch the dying scene object here.
    if (_proxy)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->Forget(*this);
}

void Collider::OnEnabled() {
    // A mesh shape authored without points takes the mesh asset that a view on the same object
    // draws, so content can give level geometry its collider without copying the mesh.
    if ((_shape == ColliderShape::ConvexMesh || _shape == ColliderShape::TriangleMesh) && _points.empty())
        if (const MeshView* view = Get<MeshView>(); view && view->UsesAsset()) {
            if (_shape == ColliderShape::ConvexMesh) MakeConvex(view->meshData(), _center);
            else MakeTriangleMesh(view->meshData(), _center);
        }
    // The mesh is taken before this call because Attach builds the proxy from the fields as they
    // stand. While the proxy is null, the Changed inside the Make functions does nothing.
    PhysicsWorld::Get().Attach(*this);
}

void Collider::OnDisabled() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Detach(*this);
}

void Collider::Changed() {
    // A collider outside the world has no shape to rebuild. Inside it, Refresh rebuilds the whole
    // scene object, since a collider can share one proxy with the body.
    if (!_proxy) return;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Refresh(*this);
}

void Collider::SetShape(ColliderShape shape) {
    if (_shape == shape) return;
    _shape = shape;
    Changed();
}
void Collider::SetTrigger(bool trigger) {
    if (_trigger == trigger) return;
    _trigger = trigger;
    Changed();
}
void Collider::SetCenter(Vec3 center) {
    _center = center;
    Changed();
}
void Collider::SetSize(Vec3 size) {
    _size = size;
    Changed();
}
void Collider::SetRadius(float radius) {
    _radius = radius;
    Changed();
}
void Collider::SetHeight(float height) {
    _height = height;
    Changed();
}
void Collider::SetDirection(CapsuleAxis direction) {
    _direction = direction;
    Changed();
}
void Collider::SetPoints(std::vector<Vec3> points) {
    _points = std::move(points);
    Changed();
}

void Collider::MakeBox(Vec3 size, Vec3 center) {
    // Several fields change under one Changed call, so the world rebuilds once and sees no
    // half-written shape. Fields of the other shapes keep their values.
    _shape = ColliderShape::Box;
    _size = size;
    _center = center;
    Changed();
}
void Collider::MakeSphere(float radius, Vec3 center) {
    _shape = ColliderShape::Sphere;
    _radius = radius;
    _center = center;
    Changed();
}
void Collider::MakeCapsule(float radius, float height, CapsuleAxis direction, Vec3 center) {
    _shape = ColliderShape::Capsule;
    _radius = radius;
    _height = height;
    _direction = direction;
    _center = center;
    Changed();
}
void Collider::MakeConvex(std::vector<Vec3> points, Vec3 center) {
    _shape = ColliderShape::ConvexMesh;
    _points = std::move(points);
    _center = center;
    Changed();
}

void Collider::MakeConvex(const MeshData& mesh, Vec3 center) {
    // The hull needs each corner once; meshes repeat positions along their seams.
    std::vector<Vec3> points = mesh.positions;
    auto key = [](Vec3 v) { return std::tuple(v.x, v.y, v.z); };
    // Sorting by x, then y, then z brings equal positions next to each other, which std::unique
    // needs to drop them.
    std::sort(points.begin(), points.end(), [&](Vec3 a, Vec3 b) { return key(a) < key(b); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // A hull uses no triangles, and indices left from an earlier triangle mesh could point past
    // the new, shorter point list.
    _triangles.clear();
    MakeConvex(std::move(points), center);
}

void Collider::MakeTriangleMesh(const MeshData& mesh, Vec3 center) {
    _shape = ColliderShape::TriangleMesh;
    _points = mesh.positions;
    _triangles = mesh.indices;
    _center = center;
    Changed();
}

// Picks the first live, enabled body in component order, the same choice PhysicsWorld makes when
// it rebuilds the object.
RigidBody* Collider::attachedBody() const {
    for (auto& c : sceneObject().components())
        if (auto* b = dynamic_cast<RigidBody*>(c.get()); b && b->IsAlive() && b->IsActiveAndEnabled()) return b;
    return nullptr;
}

Vec3 Collider::worldCenter() const { return transform().ToWorld(_center); }

Box3 Collider::bounds() const {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    Quat r = t.rotation();
    // The centre uses the signed scale, so a mirrored object moves it to the other side, while
    // box, sphere and capsule sizes use the absolute scale.
    Vec3 c = t.position() + r * Vec3::Scale(_center, scale);
    // Extents of a rotated local box: the absolute rotation matrix times the half sizes.
    auto rotatedExtents = [&](Vec3 h) {
        Vec3 ax = r * Vec3::Right(), ay = r * Vec3::Up(), az = r * Vec3::Forward();
        // A box with half sizes 0.5 turned 45 degrees about Z gives 0.707 * 0.5 + 0.707 * 0.5 =
        // 0.707 along x and y, and 0.5 along z.
        return Vec3{std::fabs(ax.x) * h.x + std::fabs(ay.x) * h.y + std::fabs(az.x) * h.z,
                    std::fabs(ax.y) * h.x + std::fabs(ay.y) * h.y + std::fabs(az.y) * h.z,
                    std::fabs(ax.z) * h.x + std::fabs(ay.z) * h.y + std::fabs(az.z) * h.z};
    };
    switch (_shape) {
        case ColliderShape::Box: {
            Vec3 h = Vec3::Scale(_size, s) * 0.5f;
            h = {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)};
            return Box3(c, rotatedExtents(h) * 2.0f);
        }
        case ColliderShape::Sphere: {
            // The largest axis scale sizes the sphere, which stays round under uneven scale:
            // radius 0.5 at scale (1, 3, 2) becomes 1.5.
            float rad = std::fabs(_radius) * std::max(s.x, std::max(s.y, s.z));
            return Box3(c, Vec3{rad, rad, rad} * 2.0f);
        }
        case ColliderShape::Capsule: {
            int axis = int(_direction);
            float radial = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            float rad = std::fabs(_radius) * radial;
            // Radius 0.5 and height 2 at scale 1 leave half = 1 - 0.5 = 0.5, so an upright capsule
            // gets a box of (1, 2, 1). A height below two radii clamps to 0 and leaves a sphere.
            float half = std::max(0.0f, std::fabs(_height) * s[axis] * 0.5f - rad);
            Vec3 along;
            along[axis] = half;
            Vec3 e = rotatedExtents(along) + Vec3{rad, rad, rad};
            return Box3(c, e * 2.0f);
        }
        case ColliderShape::ConvexMesh:
        case ColliderShape::TriangleMesh: {
            if (_points.empty()) return Box3(c, {});
            Vec3 first = c + r * Vec3::Scale(_points[0], scale);
            // Starting from the first point instead of the centre keeps the centre out of the box
            // when the points lie to one side of it.
            Box3 box(first, {});
            for (Vec3 p : _points) box.GrowToInclude(c + r * Vec3::Scale(p, scale));
            return box;
        }
    }
    return Box3(c, {});
}

}  // namespace Engine
