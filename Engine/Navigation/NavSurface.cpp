#include "Engine/Navigation/NavSurface.h"

#include <string>

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Log.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Rendering/MeshView.h"

namespace Engine {

ENGINE_REGISTER(NavSurface, Component)

void NavSurface::Reflect(TypeBuilder<NavSurface>& type) {
    RegisterEnum<NavCollect>({{"Children", 0}, {"Scene", 1}});
    RegisterEnum<NavSources>({{"Colliders", 0}, {"Meshes", 1}, {"Both", 2}});
    type.Field("agentRadius", &NavSurface::agentRadius)
        .Field("agentHeight", &NavSurface::agentHeight)
        .Field("agentClimb", &NavSurface::agentClimb)
        .Field("agentSlope", &NavSurface::agentSlope)
        .Field("cellSize", &NavSurface::cellSize)
        .Field("cellHeight", &NavSurface::cellHeight)
        .Field("minRegionArea", &NavSurface::minRegionArea)
        .Field("collect", &NavSurface::collect)
        .Field("sources", &NavSurface::sources)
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
    auto take = [&](auto& self, const SceneObject& o) -> void {
        if (!o.IsActiveInTree()) return;
        for (NavAgent* agent : o.GetAll<NavAgent>())
            if (agent->IsActiveAndEnabled()) return;
        if (layers.Contains(o.layer())) {
            if (sources != NavSources::Meshes)
                for (Collider* c : o.GetAll<Collider>()) {
                    if (!c->IsActiveAndEnabled() || c->isTrigger()) continue;
                    if (RigidBody* body = c->attachedBody(); body && !body->isKinematic()) continue;
                    geometry.AddCollider(*c, area);
                }
            if (sources != NavSources::Colliders)
                for (MeshView* view : o.GetAll<MeshView>())
                    if (view->IsActiveAndEnabled()) geometry.AddMeshView(*view, area);
        }
        for (Transform* child : o.transform().children()) self(self, child->sceneObject());
    };
    if (collect == NavCollect::Children) {
        take(take, sceneObject());
    } else {
        for (SceneObject* root : sceneObject().scene().roots()) take(take, *root);
    }
    return geometry;
}

bool NavSurface::Build() {
    if (!IsActiveAndEnabled()) {
        Log::Warning(sceneObject().name() + ": a navigation surface that is switched off builds no mesh.");
        return false;
    }
    if (area < 0 || area > NavGeometry::kMaxArea) {
        Log::Error(sceneObject().name() + ": the navigation area " + std::to_string(area) + " is outside 0.." +
                   std::to_string(NavGeometry::kMaxArea) + "; no mesh was built.");
        return false;
    }
    std::string error;
    std::unique_ptr<NavMesh> mesh;
    try {
        mesh = NavigationWorld::Get().BuildMesh(CollectGeometry(), Settings(), error);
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
