#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "Engine/Math/Box3.h"
#include "Engine/Math/Mat4.h"
#include "Engine/Math/Quat.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

class Collider;
class MeshView;

// World-space triangles that a navigation mesh is built from, each with an area (0..15).
// A triangle counts as ground when Cross(b - a, c - a) points up (the outward normal of the
// engine's meshes); surfaces facing down or steeper than the build's slope limit only block.
// Closed convex shapes (boxes, shapes of colliders) are kept as solids: the build fills them,
// so that no ground is found inside them.
class NavGeometry {
public:
    static constexpr int kMaxArea = 15;

    // A run of triangles that bounds a closed convex volume.
    struct Solid {
        int firstTriangle;
        int triangleCount;
    };

    // Areas outside 0..kMaxArea are refused with ArgumentRangeError.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, int area = 0);
    // Triangles of a mesh in its own space, placed by `toWorld`; a mirroring matrix keeps the
    // triangles facing outwards. Index triples that point outside `positions` are refused.
    void AddMesh(std::span<const Vec3> positions, std::span<const uint32_t> indices, const Mat4& toWorld,
                 int area = 0);
    // A closed convex volume given by its outward-facing triangles (a convex hull, a primitive).
    void AddSolid(std::span<const Vec3> positions, std::span<const uint32_t> indices, const Mat4& toWorld,
                  int area = 0);
    // A solid box of `size` around `center`, placed by `toWorld`.
    void AddPlacedBox(const Mat4& toWorld, Vec3 size, Vec3 center = {}, int area = 0);
    void AddBox(Vec3 center, Vec3 size, Quat rotation = Quat::Identity(), int area = 0);
    // The convex hull of points placed by `toWorld`, as a solid; flat or degenerate point sets
    // add nothing.
    void AddConvexHull(std::span<const Vec3> points, const Mat4& toWorld, int area = 0);
    // The shape of a collider where its transform places it now (scale included, as physics
    // scales it).
    void AddCollider(const Collider& collider, int area = 0);
    // The mesh of a mesh view (a primitive or a mesh asset's) where its transform places it
    // now; closed primitives count as solids.
    void AddMeshView(const MeshView& view, int area = 0);
    // A one-sided rectangle of `size` (x by z) facing the rotated +Y.
    void AddPlane(Vec3 center, Vec2 size, Quat rotation = Quat::Identity(), int area = 0);
    void Append(const NavGeometry& other);
    void Clear();

    bool empty() const { return _areas.empty(); }
    size_t TriangleCount() const { return _areas.size(); }
    size_t VertexCount() const { return _vertices.size() / 3; }
    // Flat x, y, z per vertex; three vertex indices per triangle; one area per triangle.
    const std::vector<float>& vertices() const { return _vertices; }
    const std::vector<int>& triangles() const { return _triangles; }
    const std::vector<uint8_t>& areas() const { return _areas; }
    const std::vector<Solid>& solids() const { return _solids; }
    // Bounds of every vertex; a zero box when empty.
    Box3 bounds() const;

private:
    int AddVertex(Vec3 p);
    static uint8_t CheckedArea(int area);

    std::vector<float> _vertices;
    std::vector<int> _triangles;
    std::vector<uint8_t> _areas;
    std::vector<Solid> _solids;
};

}  // namespace Engine
