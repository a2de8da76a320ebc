#pragma once
#include "Engine/Rendering/MeshData.h"
#include "Engine/Rendering/PrimitiveMesh.h"
#include "Engine/Rendering/RenderView.h"

namespace Engine {

class MeshAsset;

// Draws one of the built-in meshes, or one mesh of a mesh asset, with its materials. A mesh
// asset's parts are the material slots; a slot without a material of the view's own is drawn
// with the material the file gives that part.
class MeshView : public RenderView {
public:
    PrimitiveShape mesh = PrimitiveShape::Cube;
    // When set, drawn instead of the primitive shape.
    Ptr<MeshAsset> meshAsset;
    int meshIndex = 0;  // which mesh of the asset

    static void Reflect(TypeBuilder<MeshView>& b);

    // The drawn geometry: the asset's mesh, else the primitive shape. An asset whose mesh index
    // is out of range gives an empty mesh.
    const MeshData& meshData() const;
    bool UsesAsset() const;
    Box3 localBounds() const override { return meshData().bounds; }

protected:
    size_t ShapeSlots() const override;
    const Material* ShapeMaterial(size_t slot) const override;
};

}  // namespace Engine
