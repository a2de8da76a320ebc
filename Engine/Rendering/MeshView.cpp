/*
 * Decides whether a view shows a mesh of its asset or a built-in shape, and finds the materials
 * that go with it. The slot methods build on meshData, so geometry and materials come from the
 * same choice.
 */
#include "Engine/Rendering/MeshView.h"

#include "Engine/Core/Register.h"
#include "Engine/Rendering/MeshAsset.h"

namespace Engine {

void MeshView::Reflect(TypeBuilder<MeshView>& b) {
    b.Field("mesh", &MeshView::mesh,
            "built-in shape drawn when no meshAsset is set, 1 metre across at scale 1 (Capsule and Cylinder 2 tall)")
        .Field("meshAsset", &MeshView::meshAsset, "mesh file drawn instead of the built-in shape (empty: the shape)")
        .Field("meshIndex", &MeshView::meshIndex,
               "which mesh of meshAsset, from 0; the content checker refuses one the file does not have");
    b.Validate([](const MeshView& v, std::vector<std::string>& problems) {
        // A negative index turns into a huge unsigned one, which Mesh answers with null, so -1 is
        // reported as well.
        if (const MeshAsset* a = v.meshAsset.Get(); a && !a->Mesh(size_t(v.meshIndex)))
            problems.push_back("meshIndex " + std::to_string(v.meshIndex) + " is out of range for the " +
                               std::to_string(a->MeshCount()) + " meshes of \"" + a->name() + "\"");
    });
}

const MeshData& MeshView::meshData() const {
    if (const MeshAsset* a = meshAsset.Get()) {
        // Static because a reference to it is returned. A bad index draws nothing rather than
        // falling back to the built-in shape.
        static const MeshData empty;
        const MeshData* m = meshIndex >= 0 ? a->Mesh(size_t(meshIndex)) : nullptr;
        return m ? *m : empty;
    }
    return PrimitiveMesh::Get(mesh);
}

bool MeshView::UsesAsset() const { return meshAsset.Get() != nullptr; }

// The empty mesh still counts as one part, so an asset with a bad index has one slot, whose
// material is null.
size_t MeshView::ShapeSlots() const { return UsesAsset() ? meshData().PartCount() : 0; }

const Material* MeshView::ShapeMaterial(size_t slot) const {
    const MeshAsset* a = meshAsset.Get();
    const MeshData& m = meshData();
    // The slot is tested first because PartAt indexes the parts unchecked.
    if (!a || slot >= m.PartCount()) return nullptr;
    return a->MaterialAt(m.PartAt(slot).material);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::MeshView, Engine::RenderView)
