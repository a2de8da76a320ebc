/*
 * Gathers boxes, hulls, colliders, meshes and planes into one world-space triangle list for
 * navigation. Vertices are flat runs of three floats, triangles are index triples into them, and
 * each triangle has one area number. Shapes are reduced to points and indices and end in AddMesh
 * or AddTriangle, which check the area before they store anything. Closed shapes go through
 * AddSolid, which also records their range of triangles. Winding matters throughout: faces of
 * closed shapes are kept pointing outwards, also under mirroring matrices.
 */
#include "Engine/Navigation/NavGeometry.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/MeshView.h"

namespace Engine {

namespace {

// Mirroring matrices turn outward faces inward; their 3x3 part has a negative determinant.
bool Mirrors(const Mat4& m) {
    float a = m.At(0, 0), b = m.At(0, 1), c = m.At(0, 2);
    float d = m.At(1, 0), e = m.At(1, 1), f = m.At(1, 2);
    float g = m.At(2, 0), h = m.At(2, 1), i = m.At(2, 2);
    // A scale of (-1, 1, 1) has determinant -1 and mirrors; (-1, -1, 1) has +1 and is only a half
    // turn.
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g) < 0;
}

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

// Points on a sphere of `radius` whose halves are pulled apart by `halfSegment` along `axis`
// (0 gives a sphere); their hull is the sphere or capsule.
std::vector<Vec3> RoundPoints(Vec3 center, float radius, float halfSegment, int axis) {
    // Poles give one point each and the equator is laid down twice, so the result has 2 + 6 * 16 +
    // 2 * 16 = 130 points.
    constexpr int kRings = 8, kSegments = 16;
    std::vector<Vec3> points;
    for (int ring = 0; ring <= kRings; ++ring) {
        float polar = std::numbers::pi_v<float> * float(ring) / kRings;
        float along = radius * std::cos(polar), across = radius * std::sin(polar);
        // The equator ring belongs to both halves.
        bool equator = ring * 2 == kRings;
        // The equator is recognised by its ring number because the cosine there is only close to
        // zero in float, and its sign would put the ring in one half. The second shift is used for
        // the equator alone.
        float shifts[2] = {equator || along > 0 ? halfSegment : -halfSegment, -halfSegment};
        int halves = equator ? 2 : 1;
        int count = (ring == 0 || ring == kRings) ? 1 : kSegments;
        for (int h = 0; h < halves; ++h)
            for (int k = 0; k < count; ++k) {
                float azimuth = 2 * std::numbers::pi_v<float> * float(k) / kSegments;
                float a = across * std::cos(azimuth), b = across * std::sin(azimuth), c = along + shifts[h];
                // The axis is 0 for X, 1 for Y and otherwise Z; c runs along it, a and b across
                // it.
                Vec3 p = axis == 0 ? Vec3{c, a, b} : axis == 1 ? Vec3{a, c, b} : Vec3{a, b, c};
                points.push_back(center + p);
            }
    }
    return points;
}

// AddMeshView records only these shapes as solids; a shape not listed here is added as loose
// triangles.
bool IsClosed(PrimitiveShape shape) {
    return shape == PrimitiveShape::Cube || shape == PrimitiveShape::Sphere || shape == PrimitiveShape::Capsule ||
           shape == PrimitiveShape::Cylinder;
}

}  // namespace

// Area numbers are stored in a byte, so the range is checked before narrowing. Callers run this
// first, which leaves the geometry unchanged when it throws.
uint8_t NavGeometry::CheckedArea(int area) {
    if (area < 0 || area > kMaxArea)
        throw ArgumentRangeError("Navigation area " + std::to_string(area) + " is outside 0.." +
                                 std::to_string(kMaxArea) + ".");
    return uint8_t(area);
}

int NavGeometry::AddVertex(Vec3 p) {
    // Three floats make a vertex, so this is the index the new one is about to get.
    int index = int(_vertices.size() / 3);
    _vertices.push_back(p.x);
    _vertices.push_back(p.y);
    _vertices.push_back(p.z);
    return index;
}

void NavGeometry::AddTriangle(Vec3 a, Vec3 b, Vec3 c, int area) {
    uint8_t id = CheckedArea(area);
    int first = AddVertex(a);
    AddVertex(b);
    AddVertex(c);
    _triangles.push_back(first);
    _triangles.push_back(first + 1);
    _triangles.push_back(first + 2);
    _areas.push_back(id);
}

void NavGeometry::AddMesh(std::span<const Vec3> positions, std::span<const uint32_t> indices,
                          const Mat4& toWorld, int area) {
    uint8_t id = CheckedArea(area);
    if (indices.size() % 3 != 0) throw ArgumentError("A mesh needs three indices per triangle.");
    // All indices are checked before the first vertex is stored, so a bad mesh leaves nothing half
    // added.
    for (uint32_t index : indices)
        if (index >= positions.size())
            throw IndexError("Mesh index " + std::to_string(index) + " is outside its " +
                             std::to_string(positions.size()) + " vertices.");
    // Mesh indices count from 0 and must be shifted past the vertices already stored. All
    // positions are copied, used or not, so one offset fits them all.
    int base = int(_vertices.size() / 3);
    _vertices.reserve(_vertices.size() + positions.size() * 3);
    for (Vec3 p : positions) AddVertex(toWorld.MultiplyPoint3x4(p));
    bool flip = Mirrors(toWorld);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        int a = base + int(indices[t]), b = base + int(indices[t + 1]), c = base + int(indices[t + 2]);
        _triangles.push_back(a);
        // Swapping two corners undoes the reversal of a mirroring matrix: with base 10, the
        // triangle 0, 1, 2 becomes 10, 12, 11.
        _triangles.push_back(flip ? c : b);
        _triangles.push_back(flip ? b : c);
        _areas.push_back(id);
    }
}

void NavGeometry::AddPlacedBox(const Mat4& toWorld, Vec3 size, Vec3 center, int area) {
    Vec3 h = size * 0.5f;
    // For each face: its normal n and two tangents with Cross(u, v) = n, so that the corner
    // order below keeps the face pointing outwards.
    struct Face {
        Vec3 n, u, v;
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    Vec3 corners[24];
    uint32_t indices[36];
    for (int f = 0; f < 6; ++f) {
        // Size (2, 4, 6) gives h = (1, 2, 3). The +X face then has its middle at x = 1, u = (0, 2,
        // 0) and v = (0, 0, 3), so its corners start at (1, -2, -3) and (1, 2, -3).
        Vec3 n = Vec3::Scale(faces[f].n, h), u = Vec3::Scale(faces[f].u, h), v = Vec3::Scale(faces[f].v, h);
        Vec3 mid = center + n;
        corners[f * 4 + 0] = mid - u - v;
        corners[f * 4 + 1] = mid + u - v;
        corners[f * 4 + 2] = mid + u + v;
        corners[f * 4 + 3] = mid - u + v;
        // Two triangles share the diagonal from corner 0 to corner 2; for face 2 the indices are
        // 8, 9, 10 and 8, 10, 11.
        const uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
        for (int k = 0; k < 6; ++k) indices[f * 6 + k] = uint32_t(f * 4) + quad[k];
    }
    AddSolid(corners, indices, toWorld, area);
}

void NavGeometry::AddSolid(std::span<const Vec3> positions, std::span<const uint32_t> indices, const Mat4& toWorld,
                           int area) {
    int first = int(_areas.size());
    AddMesh(positions, indices, toWorld, area);
    // A solid is a run of consecutive triangles: a box added after 12 triangles is stored as {12,
    // 12}. An empty mesh leaves no record.
    if (int(_areas.size()) > first) _solids.push_back({first, int(_areas.size()) - first});
}

void NavGeometry::AddBox(Vec3 center, Vec3 size, Quat rotation, int area) {
    AddPlacedBox(Mat4::TRS(center, rotation, Vec3::One()), size, {}, area);
}

void NavGeometry::AddConvexHull(std::span<const Vec3> points, const Mat4& toWorld, int area) {
    // Checked up front so that a bad area is reported even when the points give no hull.
    CheckedArea(area);
    // Fewer than four points cannot enclose a volume.
    if (points.size() < 4) return;
    std::vector<float> coords;
    coords.reserve(points.size() * 3);
    for (Vec3 p : points) {
        Vec3 w = toWorld.MultiplyPoint3x4(p);
        // One point that is infinite or not a number drops the whole shape, before it can reach
        // the hull computation.
        if (!std::isfinite(w.x) || !std::isfinite(w.y) || !std::isfinite(w.z)) return;
        coords.insert(coords.end(), {w.x, w.y, w.z});
    }
    btConvexHullComputer hull;
    hull.compute(coords.data(), int(sizeof(float) * 3), int(points.size()), 0, 0);
    if (hull.faces.size() == 0 || hull.vertices.size() < 4) return;
    std::vector<Vec3> corners;
    Vec3 middle;
    for (int i = 0; i < hull.vertices.size(); ++i) {
        const btVector3& v = hull.vertices[i];
        corners.push_back({float(v.x()), float(v.y()), float(v.z())});
        middle += corners.back();
    }
    // The average of a convex hull's corners lies within it, which makes it a reference for
    // telling outside from inside.
    middle /= float(corners.size());
    std::vector<uint32_t> indices;
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        uint32_t a = uint32_t(first->getSourceVertex());
        size_t start = indices.size();
        // Cuts the face into a fan around its first corner. For a face a, b, c, d the walk starts
        // at edge b-c and yields (a, b, c) and (a, c, d), then stops at d-a because that edge
        // leads back to a.
        for (const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace(); e->getTargetVertex() != int(a) && e != first;
             e = e->getNextEdgeOfFace()) {
            indices.insert(indices.end(), {a, uint32_t(e->getSourceVertex()), uint32_t(e->getTargetVertex())});
        }
        if (indices.size() == start) continue;
        // Faces point away from the middle of the hull, whatever order the hull keeps.
        Vec3 p0 = corners[indices[start]], p1 = corners[indices[start + 1]], p2 = corners[indices[start + 2]];
        // A normal pointing towards the middle means the face is wound inwards. The faces are
        // flat, so the first triangle decides for the whole fan.
        if (Vec3::Dot(Vec3::Cross(p1 - p0, p2 - p0), p0 - middle) < 0)
            for (size_t t = start; t < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
    }
    // The corners are already in world space, hence the identity matrix.
    AddSolid(corners, indices, Mat4::Identity(), area);
}

void NavGeometry::AddCollider(const Collider& c, int area) {
    CheckedArea(area);
    const Transform& t = c.transform();
    Vec3 scale = t.lossyScale(), s = Abs(scale);
    // The pose leaves out scale, which is worked into each shape's own measures instead; a scaled
    // matrix would stretch a sphere into an ellipsoid.
    Mat4 pose = Mat4::TRS(t.position(), t.rotation(), Vec3::One());
    Vec3 offset = Vec3::Scale(c.center(), scale);
    switch (c.shape()) {
        case ColliderShape::Box:
            // The size loses its sign because a negative extent would turn faces inwards, while
            // the offset keeps it: scale (-2, 1, 1) moves a centre at x = 0.5 to x = -1.
            AddPlacedBox(pose, Abs(Vec3::Scale(c.size(), s)), offset, area);
            break;
        case ColliderShape::Sphere: {
            // The largest axis scale counts: radius 0.5 under scale (1, 2, 3) becomes 1.5.
            std::vector<Vec3> points = RoundPoints(offset, std::fabs(c.radius()) * MaxOf(s), 0, 1);
            AddConvexHull(points, pose, area);
            break;
        }
        case ColliderShape::Capsule: {
            int axis = int(c.direction());
            // Only the two axes across the capsule widen it; the one along it scales the height.
            float radial = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            float radius = std::fabs(c.radius()) * radial;
            // The height includes both round ends. Radius 0.5 and height 2 along Y under scale (2,
            // 3, 1) give radius 1 and half segment 2 * 3 * 0.5 - 1 = 2. A height below the
            // diameter gives 0, a sphere.
            float halfSegment = std::max(0.0f, std::fabs(c.height()) * s[axis] * 0.5f - radius);
            std::vector<Vec3> points = RoundPoints(offset, radius, halfSegment, axis);
            AddConvexHull(points, pose, area);
            break;
        }
        case ColliderShape::ConvexMesh: {
            std::vector<Vec3> points;
            // A negative scale may mirror the points here; AddConvexHull orients its faces afresh,
            // so their winding still comes out right.
            for (Vec3 p : c.points()) points.push_back(Vec3::Scale(p, scale) + offset);
            AddConvexHull(points, pose, area);
            break;
        }
        case ColliderShape::TriangleMesh: {
            std::vector<Vec3> points;
            for (Vec3 p : c.points()) points.push_back(Vec3::Scale(p, scale) + offset);
            AddMesh(points, c.triangles(), pose, area);
            break;
        }
    }
}

void NavGeometry::AddMeshView(const MeshView& view, int area) {
    const MeshData& data = view.meshData();
    const Mat4& toWorld = view.transform().localToWorld();
    // A mesh asset's mesh need not be convex: its triangles count as they are.
    if (!view.UsesAsset() && IsClosed(view.mesh))
        AddSolid(data.positions, data.indices, toWorld, area);
    else
        AddMesh(data.positions, data.indices, toWorld, area);
}

void NavGeometry::AddPlane(Vec3 center, Vec2 size, Quat rotation, int area) {
    // The second size component runs along the local Z axis. With u along Z and v along X,
    // Cross(u, v) points along local +Y, so both triangles face up before rotation.
    Vec3 u = rotation * Vec3(0, 0, size.y * 0.5f);
    Vec3 v = rotation * Vec3(size.x * 0.5f, 0, 0);
    Vec3 p00 = center - u - v, p10 = center + u - v, p11 = center + u + v, p01 = center - u + v;
    AddTriangle(p00, p10, p11, area);
    AddTriangle(p00, p11, p01, area);
}

void NavGeometry::Append(const NavGeometry& other) {
    // Offsets are taken before the arrays grow. Appending one box to another shifts its vertex
    // indices by 24 and its solid from {0, 12} to {12, 12}.
    int base = int(_vertices.size() / 3);
    _vertices.insert(_vertices.end(), other._vertices.begin(), other._vertices.end());
    for (int index : other._triangles) _triangles.push_back(base + index);
    int firstTriangle = int(_areas.size());
    _areas.insert(_areas.end(), other._areas.begin(), other._areas.end());
    for (Solid solid : other._solids) _solids.push_back({firstTriangle + solid.firstTriangle, solid.triangleCount});
}

// The arrays refer to each other by position, so they have to be emptied together.
void NavGeometry::Clear() {
    _vertices.clear();
    _triangles.clear();
    _areas.clear();
    _solids.clear();
}

Box3 NavGeometry::bounds() const {
    if (_vertices.empty()) return Box3();
    // Starts from the first vertex, since starting from zero would pull the origin into the box.
    // Vertices that no triangle uses count as well.
    Vec3 mn{_vertices[0], _vertices[1], _vertices[2]}, mx = mn;
    for (size_t i = 3; i + 2 < _vertices.size(); i += 3) {
        Vec3 p{_vertices[i], _vertices[i + 1], _vertices[i + 2]};
        mn = Vec3::Min(mn, p);
        mx = Vec3::Max(mx, p);
    }
    return Box3::FromMinMax(mn, mx);
}

}  // namespace Engine
