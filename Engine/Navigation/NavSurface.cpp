#include "Engine/Navigation/NavSurface.h"

#include <string>

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Log.h"
#include "Engine/Navigation/NavigationWorld.h"

namespace Engine {

ENGINE_REGISTER(NavSurface, Component)

void NavSurface::Reflect(TypeBuilder<NavSurface>& type) {
    RegisterEnum<NavCollect>({{"Children", 0}, {"Scene", 1}});
    type.Field("agentRadius", &NavSurface::agentRadius)
        .Field("agentHeight", &NavSurface::agentHeight)
        .Field("agentClimb", &NavSurface::agentClimb)
        .Field("agentSlope", &NavSurface::agentSlope)
        .Field("cellSize", &NavSurface::cellSize)
        .Field("cellHeight", &NavSurface::cellHeight)
        .Field("minRegionArea", &NavSurface::minRegionArea)
        .Field("collect", &NavSurface::collect)
        .Field("layers", &NavSurface::layers)
        .Field("area", &NavSurface::area);
}

NavSurface::~NavSurface() {
    if (NavigationWorld* w = NavigationWorld::Find()) w->ClearMesh(*this);
}

NavBuildSettings NavSurface::Settings() const {
    NavBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentClimb = agentClimb;
    s.agentSlope = agentSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.minRegionArea = minRegionArea;
    return s;
}

NavGeometry NavSurface::CollectGeometry() const {
    NavGeometry geometry;
    geometry.Append(_extra);
    return geometry;
}

bool NavSurface::Build() {
    if (!IsActiveAndEnabled()) {
        Log::Warning(sceneObject().name() + ": a navigation surface that is switched off builds no mesh.");
        return false;
    }
    std::string error;
    std::unique_ptr<NavMesh> mesh;
    try {
        mesh = NavMesh::Build(CollectGeometry(), Settings(), error);
    } catch (const std::bad_alloc&) {
        error = "The navigation mesh was not built: out of memory.";
    }
    if (!mesh) {
        Log::Error(sceneObject().name() + ": " + error);
        return false;
    }
    NavigationWorld::Get().SetMesh(*this, std::move(mesh));
    return true;
}

bool NavSurface::IsBuilt() const {
    NavigationWorld* w = NavigationWorld::Find();
    return w && w->IsMeshOf(*this);
}

int NavSurface::PolygonCount() const {
    NavigationWorld* w = NavigationWorld::Find();
    return w && w->IsMeshOf(*this) ? w->mesh()->PolygonCount() : 0;
}

void NavSurface::OnDisabled() {
    if (NavigationWorld* w = NavigationWorld::Find()) w->ClearMesh(*this);
}

}  // namespace Engine
