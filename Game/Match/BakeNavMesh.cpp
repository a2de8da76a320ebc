#include "Game/Match/BakeNavMesh.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Log.h"
#include "Engine/Navigation/NavSurface.h"

void BakeNavMesh::Reflect(Engine::TypeBuilder<BakeNavMesh>& t) { t.Field("_surface", &BakeNavMesh::_surface, "navigation surface built on the first frame (found on creation)"); }

void BakeNavMesh::OnCreated() {
    _surface = Get<Engine::NavSurface>();
    if (!_surface) Engine::Log::Error("BakeNavMesh: " + sceneObject().name() + " has no navigation surface");
}

void BakeNavMesh::OnFirstFrame() {
    // A failed build has logged its reason and left the previous mesh in use.
    if (Engine::NavSurface* surface = _surface.Get()) surface->Build();
}

ENGINE_REGISTER(BakeNavMesh, Engine::Component)
