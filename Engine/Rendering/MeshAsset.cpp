/*
 * Turns a parsed glTF file into the meshes, materials and nodes that the asset owns, and builds a
 * tree of scene objects from the nodes on request. Load finds the file through the asset's field
 * while Read takes bytes from memory; both hand the parsed result to Adopt and then raise the
 * version. A rule registered with the content loader also parses the mesh files of the content
 * folder and reports those that fail.
 */
#include "Engine/Rendering/MeshAsset.h"

#include <algorithm>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/detail/ContentFiles.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/ImageFile.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshView.h"
#include "Engine/Rendering/detail/GltfReader.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {
// Builds the materials and nodes in local vectors and moves them into the asset only at the end,
// so an exception on the way leaves the old contents whole. The file is taken by value so that its
// meshes can be moved instead of copied.
void Adopt(Gltf::File read, const std::string& assetName, std::vector<MeshData>& meshes,
           std::vector<std::unique_ptr<Material>>& materials, std::vector<MeshNode>& nodes) {
    std::vector<std::unique_ptr<Material>> made;
    for (size_t i = 0; i < read.materials.size(); ++i) {
        const Gltf::Material& g = read.materials[i];
        auto m = std::make_unique<Material>();
        // An unnamed material is named by its index: the third one of asset "Boat" becomes
        // "Boat/Material 2".
        m->SetName(assetName + "/" + (g.name.empty() ? "Material " + std::to_string(i) : g.name));
        m->color = g.baseColor;
        m->emissionColor = g.emission;
        m->texture = g.baseColorImage;
        made.push_back(std::move(m));
    }
    std::vector<MeshNode> placed;
    for (const Gltf::Node& n : read.nodes) placed.push_back({n.name, n.parent, n.mesh, n.position, n.rotation, n.scale});
    meshes = std::move(read.meshes);
    materials = std::move(made);
    nodes = std::move(placed);
}
// The content checker reads every mesh file of the folder, named by an asset or not; a file
// whose asset has reported it already is not reported twice.
const bool meshFilesChecked = [] {
    ContentLoader::RegisterRule("mesh files", [](std::vector<std::string>& problems) {
        fs::path root(Assets::ContentFolder());
        // With an error code the walk ends at a folder it cannot read instead of throwing.
        std::error_code ec;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            std::string ext = it->path().extension().string();
            if ((ext == ".gltf" || ext == ".glb") && it->is_regular_file(ec)) files.push_back(it->path());
        }
        // Directory iteration has no defined order; sorting keeps the order of the reports the
        // same from run to run.
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            std::string name = f.lexically_normal().string();
            // The match is on text, so it depends on earlier problems spelling the path in the
            // same normalised form.
            bool reported = std::any_of(problems.begin(), problems.end(),
                                        [&](const std::string& p) { return p.find(name) != std::string::npos; });
            if (reported) continue;
            try {
                // The parsed result is dropped, since only an exception matters here. Each failure
                // becomes one problem and the loop goes on to the next file.
                Gltf::ReadFile(f, root);
            } catch (const std::exception& e) {
                problems.push_back(e.what());
            }
        }
    });
    return true;
}();
}  // namespace

void MeshAsset::Reflect(TypeBuilder<MeshAsset>& b) {
    b.Field("file", &MeshAsset::file,
            "glTF 2.0 file (.gltf with its buffers, or .glb) inside the content folder, by its path, such as "
            "\"Meshes/Boat.glb\"; read when the asset loads, with its meshes, materials and node hierarchy")
        .Validate([](const MeshAsset& a, std::vector<std::string>& problems) {
        // The file's base-colour images: decoded as every image content names.
        for (const auto& m : a._materials)
            ImageFile::Check("file: material \"" + m->name() + "\": image", m->texture, problems);
    });
}

// Both are defined here because the header only declares Material, and destroying the owned
// materials needs the complete type.
MeshAsset::MeshAsset() = default;
MeshAsset::~MeshAsset() = default;

void MeshAsset::Load() {
    fs::path root(Assets::ContentFolder());
    // Problems are named as the asset's file and field: "<content>/Resources/<name>.json: /file".
    std::string where = (root / "Resources" / (name() + ".json")).string() + ": /file";
    if (file.empty()) throw ContentError(where + ": no mesh file named");
    fs::path path = Content::ContentRelativeFile(file, root, root, where);
    // A throw from ReadFile comes before Adopt and the version change, so a failed load alters
    // neither.
    Adopt(Gltf::ReadFile(path, root), name(), _meshes, _materials, _nodes);
    ++_version;
}

void MeshAsset::Read(std::string_view bytes, const std::string& fileName, const fs::path& folder, const fs::path& root) {
    Adopt(Gltf::Read(bytes, fileName, folder, root), name(), _meshes, _materials, _nodes);
    ++_version;
}

const Material* MeshAsset::MaterialAt(int index) const {
    // Parts use -1 for no material, so the sign is tested before the cast to an unsigned index.
    return index >= 0 && size_t(index) < _materials.size() ? _materials[size_t(index)].get() : nullptr;
}

SceneObject* MeshAsset::Template() {
    if (SceneObject* built = _template.Get()) return built;
    if (_nodes.empty()) return nullptr;
    Scene& store = Templates::Store();
    SceneObject& root = store.Create(name());
    // Runs parallel to the nodes, so a parent must come before its children: node 3 with parent 1
    // looks up made[1], which has to exist by then. Nodes without a parent hang under the extra
    // root.
    std::vector<Transform*> made;
    made.reserve(_nodes.size());
    for (const MeshNode& n : _nodes) {
        Transform* parent = n.parent >= 0 ? made[size_t(n.parent)] : &root.transform();
        SceneObject& o = store.Create(n.name, parent);
        o.transform().SetLocal(n.position, n.rotation);
        o.transform().SetLocalScale(n.scale);
        if (n.mesh >= 0) {
            // The view gets no materials of its own, so its slots show those the file gives the
            // parts.
            MeshView& view = *o.Add<MeshView>();
            view.meshAsset = this;
            view.meshIndex = n.mesh;
        }
        made.push_back(&o.transform());
    }
    // Recorded only once the whole tree stands, so an exception while building leaves no partial
    // template to be returned later.
    _template = &root;
    return &root;
}

}  // namespace Engine

ENGINE_REGISTER(Engine::MeshAsset, Engine::Asset)
