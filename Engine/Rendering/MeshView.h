#pragma once
#include "Engine/Rendering/MeshData.h"
#include "Engine/Rendering/PrimitiveMesh.h"
#include "Engine/Rendering/RenderView.h"

namespace Engine {

// Draws one of the built-in meshes with its materials.
class MeshView : public RenderView {
public:
    PrimitiveShape mesh = PrimitiveShape::Cube;

    static void Reflect(TypeBuilder<MeshView>& b);

    const MeshData& meshData() const { return PrimitiveMesh::Get(mesh); }
    Box3 localBounds() const override { return meshData().bounds; }
};

}  // namespace Engine
