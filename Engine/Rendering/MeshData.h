#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Math/Box3.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

// Triangle geometry in an object's own space: one normal and one texture coordinate per vertex,
// three indices per triangle. For each triangle (a, b, c), Cross(b - a, c - a) points out of
// the surface, along the vertex normals.
struct MeshData {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    Box3 bounds;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace Engine
