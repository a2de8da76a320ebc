#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Math/Box3.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

// Triangle geometry in an object's own space: one normal and one texture coordinate per vertex,
// three indices per triangle. For each triangle (a, b, c), Cross(b - a, c - a) points out of
// the surface, along the vertex normals. Vertex colours are optional (white when absent). A mesh
// of several parts keeps each part's triangles as one run of indices, drawn with the material of
// the part's slot; a mesh without parts is one part.
struct MeshData {
    struct Part {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        int material = -1;  // the mesh file's material of this part; -1 for none
    };

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    std::vector<Part> parts;
    Box3 bounds;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    size_t PartCount() const { return parts.empty() ? 1 : parts.size(); }
    Part PartAt(size_t i) const { return parts.empty() ? Part{0, uint32_t(indices.size()), -1} : parts[i]; }
};

}  // namespace Engine
