#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Math/Box3.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

class RigidBody;
struct MeshData;
struct PhysicsProxy;

// TriangleMesh is for static level geometry: the triangles themselves, hollow, never moved by
// physics (a body on the same object does not simulate it well). A convex or triangle mesh
// collider enabled without points takes the mesh of a mesh view on its object that draws a
// mesh asset.
enum class ColliderShape { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };
// The axis of the transform's local frame along which a capsule is long.
enum class CapsuleAxis { X, Y, Z };

// A collision shape that follows its scene object's transform (position, rotation, world
// scale). Without a RigidBody on the same object it is static geometry that code may still move
// by writing the transform. A trigger reports contacts but nothing bounces off it.
class Collider : public Component {
public:
    static void Reflect(TypeBuilder<Collider>& type);

    ColliderShape shape() const { return _shape; }
    bool isTrigger() const { return _trigger; }
    // Offset of the shape from the transform's origin, in the transform's local frame.
    Vec3 center() const { return _center; }
    Vec3 size() const { return _size; }                   // box edge lengths
    float radius() const { return _radius; }              // sphere and capsule
    float height() const { return _height; }              // capsule, caps included
    CapsuleAxis direction() const { return _direction; }  // capsule
    const std::vector<Vec3>& points() const { return _points; }  // convex and triangle mesh, local frame
    const std::vector<uint32_t>& triangles() const { return _triangles; }  // triangle mesh: 3 per triangle

    void SetShape(ColliderShape shape);
    void SetTrigger(bool trigger);
    void SetCenter(Vec3 center);
    void SetSize(Vec3 size);
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(CapsuleAxis direction);
    // The convex hull of these points (for example the vertices of a mesh) is the shape.
    void SetPoints(std::vector<Vec3> points);

    void MakeBox(Vec3 size, Vec3 center = {});
    void MakeSphere(float radius, Vec3 center = {});
    void MakeCapsule(float radius, float height, CapsuleAxis direction = CapsuleAxis::Y, Vec3 center = {});
    void MakeConvex(std::vector<Vec3> points, Vec3 center = {});
    // The convex hull of a mesh's vertices (a mesh view's meshData(), a mesh asset's mesh).
    void MakeConvex(const MeshData& mesh, Vec3 center = {});
    // The mesh's triangles as they are (see ColliderShape::TriangleMesh).
    void MakeTriangleMesh(const MeshData& mesh, Vec3 center = {});

    // The enabled RigidBody on the same scene object, if any.
    RigidBody* attachedBody() const;
    // World-space axis-aligned bounds of the shape as placed by the transform right now.
    Box3 bounds() const;
    // The shape's centre in world space.
    Vec3 worldCenter() const;
    // Whether the collider takes part in the physics world (enabled on an active object).
    bool IsInWorld() const { return _proxy != nullptr; }

    void OnEnabled() override;
    void OnDisabled() override;
    ~Collider() override;

private:
    friend class PhysicsWorld;
    void Changed();

    ColliderShape _shape = ColliderShape::Box;
    bool _trigger = false;
    Vec3 _center;
    Vec3 _size{1, 1, 1};
    float _radius = 0.5f;
    float _height = 2.0f;
    CapsuleAxis _direction = CapsuleAxis::Y;
    std::vector<Vec3> _points;
    std::vector<uint32_t> _triangles;

    PhysicsProxy* _proxy = nullptr;
    uint32_t _contactCount = 0;
};

}  // namespace Engine
