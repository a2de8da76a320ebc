/*
 * Makes the mesh choice available to reflection and registers the view's type.
 */
#include "Engine/Rendering/MeshView.h"

#include "Engine/Core/Register.h"

namespace Engine {

void MeshView::Reflect(TypeBuilder<MeshView>& b) { b.Field("mesh", &MeshView::mesh); }

}  // namespace Engine

ENGINE_REGISTER(Engine::MeshView, Engine::RenderView)
