#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Asset.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Math/Quat.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Rendering/MeshData.h"

namespace Engine {

class Material;
class SceneObject;

// One node of a mesh file's hierarchy: a place, and the mesh drawn there (-1 for none).
struct MeshNode {
    std::string name;
    int parent = -1;  // index into nodes(); -1 for a root
    int mesh = -1;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};

// The meshes, materials and node hierarchy of a glTF 2.0 file (.gltf with its buffers, or .glb)
// of the content folder. Authored as content/Resources/<name>.json naming the file:
//   {"$type": "MeshAsset", "file": "Meshes/Boat.glb"}
// and read once when loaded. A broken, truncated or oversized file, or one whose buffers lie
// outside the content folder, is a ContentError naming the file and the problem, and nothing is
// loaded. Each glTF mesh is one MeshData whose primitives are its parts, in the engine's frame.
class MeshAsset : public Asset {
public:
    std::string file;  // relative to the content folder

    static void Reflect(TypeBuilder<MeshAsset>& b);
    void OnLoaded() override { Load(); }
    MeshAsset();
    ~MeshAsset() override;

    // Reads `file`; on failure throws and keeps what the asset held.
    void Load();
    // Reads the bytes of a mesh file held in memory (tests, the fuzzer); relative buffers are
    // found in `folder`, which must lie inside the content folder `root`.
    void Read(std::string_view bytes, const std::string& fileName, const std::filesystem::path& folder,
              const std::filesystem::path& root);

    size_t MeshCount() const { return _meshes.size(); }
    // Null when out of range.
    const MeshData* Mesh(size_t index) const { return index < _meshes.size() ? &_meshes[index] : nullptr; }
    // The materials of the file, as parts name them (MeshData::Part::material).
    size_t MaterialCount() const { return _materials.size(); }
    const Material* MaterialAt(int index) const;
    const std::vector<MeshNode>& nodes() const { return _nodes; }
    // Grows on every read, so that drawing uploads a mesh read anew.
    uint32_t version() const { return _version; }

    // The node hierarchy as a template: a root named after the asset holding one object per
    // node (a MeshView where the node has a mesh). Built once into the template store; copy it
    // with Instantiate. Null when the file has no nodes.
    SceneObject* Template();

private:
    std::vector<MeshData> _meshes;
    std::vector<std::unique_ptr<Material>> _materials;
    std::vector<MeshNode> _nodes;
    uint32_t _version = 0;
    Ptr<SceneObject> _template;
};

}  // namespace Engine
