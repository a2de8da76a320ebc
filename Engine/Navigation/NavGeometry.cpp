#include "Engine/Navigation/NavGeometry.h"

#include <string>

#include "Engine/Core/Error.h"

namespace Engine {

namespace {

// Mirroring matrices turn outward faces inward; their 3x3 part has a negative determinant.
bool Mirrors(const Mat4& m) {
    float a = m.At(0, 0), b = m.At(0, 1), c = m.At(0, 2);
    float d = m.At(1, 0), e = m.At(1, 1), f = m.At(1, 2);
    float g = m.At(2, 0), h = m.At(2, 1), i = m.At(2, 2);
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g) < 0;
}

}  // namespace

uint8_t NavGeometry::CheckedArea(int area) {
    if (area < 0 || area > kMaxArea)
        throw ArgumentRangeError("Navigation area " + std::to_string(area) + " is outside 0.." +
                                 std::to_string(kMaxArea) + ".");
    return uint8_t(area);
}

int NavGeometry::AddVertex(Vec3 p) {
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
    for (uint32_t index : indices)
        if (index >= positions.size())
            throw IndexError("Mesh index " + std::to_string(index) + " is outside its " +
                             std::to_string(positions.size()) + " vertices.");
    int base = int(_vertices.size() / 3);
    _vertices.reserve(_vertices.size() + positions.size() * 3);
    for (Vec3 p : positions) AddVertex(toWorld.MultiplyPoint3x4(p));
    bool flip = Mirrors(toWorld);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        int a = base + int(indices[t]), b = base + int(indices[t + 1]), c = base + int(indices[t + 2]);
        _triangles.push_back(a);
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
        Vec3 n = Vec3::Scale(faces[f].n, h), u = Vec3::Scale(faces[f].u, h), v = Vec3::Scale(faces[f].v, h);
        Vec3 mid = center + n;
        corners[f * 4 + 0] = mid - u - v;
        corners[f * 4 + 1] = mid + u - v;
        corners[f * 4 + 2] = mid + u + v;
        corners[f * 4 + 3] = mid - u + v;
        const uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
        for (int k = 0; k < 6; ++k) indices[f * 6 + k] = uint32_t(f * 4) + quad[k];
    }
    AddSolid(corners, indices, toWorld, area);
}

void NavGeometry::AddSolid(std::span<const Vec3> positions, std::span<const uint32_t> indices, const Mat4& toWorld,
                           int area) {
    int first = int(_areas.size());
    AddMesh(positions, indices, toWorld, area);
    if (int(_areas.size()) > first) _solids.push_back({first, int(_areas.size()) - first});
}

void NavGeometry::AddBox(Vec3 center, Vec3 size, Quat rotation, int area) {
    AddPlacedBox(Mat4::TRS(center, rotation, Vec3::One()), size, {}, area);
}

void NavGeometry::AddPlane(Vec3 center, Vec2 size, Quat rotation, int area) {
    Vec3 u = rotation * Vec3(0, 0, size.y * 0.5f);
    Vec3 v = rotation * Vec3(size.x * 0.5f, 0, 0);
    Vec3 p00 = center - u - v, p10 = center + u - v, p11 = center + u + v, p01 = center - u + v;
    AddTriangle(p00, p10, p11, area);
    AddTriangle(p00, p11, p01, area);
}

void NavGeometry::Append(const NavGeometry& other) {
    int base = int(_vertices.size() / 3);
    _vertices.insert(_vertices.end(), other._vertices.begin(), other._vertices.end());
    for (int index : other._triangles) _triangles.push_back(base + index);
    int firstTriangle = int(_areas.size());
    _areas.insert(_areas.end(), other._areas.begin(), other._areas.end());
    for (Solid solid : other._solids) _solids.push_back({firstTriangle + solid.firstTriangle, solid.triangleCount});
}

void NavGeometry::Clear() {
    _vertices.clear();
    _triangles.clear();
    _areas.clear();
    _solids.clear();
}

Box3 NavGeometry::bounds() const {
    if (_vertices.empty()) return Box3();
    Vec3 mn{_vertices[0], _vertices[1], _vertices[2]}, mx = mn;
    for (size_t i = 3; i + 2 < _vertices.size(); i += 3) {
        Vec3 p{_vertices[i], _vertices[i + 1], _vertices[i + 2]};
        mn = Vec3::Min(mn, p);
        mx = Vec3::Max(mx, p);
    }
    return Box3::FromMinMax(mn, mx);
}

}  // namespace Engine
