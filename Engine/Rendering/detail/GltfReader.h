#pragma once
// Internal to Engine/Rendering: the one reader of glTF 2.0 files (.gltf and .glb).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Quat.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Rendering/MeshData.h"

namespace Engine::Gltf {

struct Material {
    std::string name;
    Color baseColor = Color::White();
    Color emission = Color::Black();
    std::string baseColorImage;  // relative to the content folder; empty for none or embedded
};

struct Node {
    std::string name;
    int parent = -1;
    int mesh = -1;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};

// A file in the engine's frame (Y up, +Z forward, +X right): glTF's +X is mirrored, triangles
// turned to face outwards again. Nodes are in depth-first order, parents before children.
struct File {
    std::vector<MeshData> meshes;  // one per glTF mesh, its primitives as parts
    std::vector<Material> materials;
    std::vector<Node> nodes;
};

// The bytes of a .glb or .gltf file named `file` (for messages). Relative buffer files are found
// in `folder` and must stay inside the content folder `root`. Everything read is bounded
// (Engine/Content/detail/ContentFiles.h); a broken file throws one ContentError naming the file
// and the problem.
File Read(std::string_view bytes, const std::string& file, const std::filesystem::path& folder,
          const std::filesystem::path& root);
// The file at `path`, which must lie inside `root`.
File ReadFile(const std::filesystem::path& path, const std::filesystem::path& root);

}  // namespace Engine::Gltf
