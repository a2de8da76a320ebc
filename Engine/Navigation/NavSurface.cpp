/*
 * Gathers level geometry from scene objects, has a navigation mesh built from it and hands the
 * result to the navigation world. Build is the entry point: it checks the surface, calls
 * CollectGeometry and Settings, and passes the finished mesh on. The surface keeps no mesh itself;
 * whether it is built and how many polygons it has are asked of the world, which knows whose mesh
 * it holds. Disabling or destroying the surface tells the world to clear its mesh.
 */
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
    // The limits in these texts aren't enforced here; values are judged when a mesh is built.
    type.Field("agentRadius", &NavSurface::agentRadius,
               "metres the mesh keeps from walls and drops, so agents this wide fit; 0 runs it to the edges; "
               "negative builds no mesh")
        .Field("agentHeight", &NavSurface::agentHeight,
               "metres of headroom the ground needs to be walkable; must be above 0")
        .Field("agentClimb", &NavSurface::agentClimb,
               "highest step in metres the agents walk up or down; 0: none; negative builds no mesh")
        .Field("agentSlope", &NavSurface::agentSlope,
               "steepest walkable ground in degrees, at least 0 and below 90")
        .Field("cellSize", &NavSurface::cellSize,
               "metres across a cell of the grid the mesh is traced on: smaller is finer and slower to build; "
               "must be above 0, and a level too large for it builds no mesh")
        .Field("cellHeight", &NavSurface::cellHeight,
               "metres per step of the grid in height; steps and headroom are rounded to it; must be above 0")
        .Field("minRegionArea", &NavSurface::minRegionArea,
               "square metres: walkable islands smaller than this are dropped; 0 keeps them all")
        .Field("collect", &NavSurface::collect,
               "Children: geometry of this object and those below it; Scene: of every object in the scene")
        .Field("sources", &NavSurface::sources,
               "what counts as ground: Colliders (solid ones, not those of bodies physics moves), Meshes (mesh "
               "views), or Both")
        .Field("layers", &NavSurface::layers,
               "only objects on these layers give geometry; an object on another layer is skipped, those below it are not")
        .Field("area", &NavSurface::area,
               "area number 0..15 of everything this surface collects, for code that finds mesh points by area; "
               "outside 0..15 builds no mesh");
}

NavSurface::~NavSurface() {
    // Find may give null, so a surface can be destroyed when there is no navigation world.
    if (NavigationWorld* w = NavigationWorld::Find()) w->ClearMesh(*this);
}

NavBuildSettings NavSurface::Settings() const {
    // A copy of the current fields: changing one later has no effect on a mesh until the next
    // Build.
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
    // The extra geometry goes in whole, with the areas it already has; the layer, source and
    // collect choices below don't apply to it.
    geometry.Append(_extra);
    // A lambda can't name itself, so it receives itself as the first argument to recurse.
    auto take = [&](auto& self, const SceneObject& o) -> void {
        // Returning here also leaves out everything below the object.
        if (!o.IsActiveInTree()) return;
        // An object with an active agent is skipped along with its children, so that agents don't
        // become ground or obstacles in the mesh they walk on.
        for (NavAgent* agent : o.GetAll<NavAgent>())
            if (agent->IsActiveAndEnabled()) return;
        // The layer guards only the object's own geometry; the walk to its children happens either
        // way.
        if (layers.Contains(o.layer())) {
            // Testing for "not Meshes" covers both Colliders and Both; the test for mesh views
            // works the same way. With Both, an object may give its collider and its mesh.
            if (sources != NavSources::Meshes)
                for (Collider* c : o.GetAll<Collider>()) {
                    if (!c->IsActiveAndEnabled() || c->isTrigger()) continue;
                    // Colliders without a body count as fixed. Those of kinematic bodies are taken
                    // where they stand now.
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
    // OnDisabled clears the mesh, so building while switched off would leave a mesh that a
    // disabled surface shouldn't have.
    if (!IsActiveAndEnabled()) {
        Log::Warning(sceneObject().name() + ": a navigation surface that is switched off builds no mesh.");
        return false;
    }
    // Checked before collecting, because NavGeometry refuses areas out of range with an exception
    // that the handler below doesn't catch.
    if (area < 0 || area > NavGeometry::kMaxArea) {
        Log::Error(sceneObject().name() + ": the navigation area " + std::to_string(area) + " is outside 0.." +
                   std::to_string(NavGeometry::kMaxArea) + "; no mesh was built.");
        return false;
    }
    std::string error;
    std::unique_ptr<NavMesh> mesh;
    // Covers collecting as well as building, since a large scene can run out of memory in either;
    // both end in the same error report.
    try {
        mesh = NavigationWorld::Get().BuildMesh(CollectGeometry(), Settings(), error);
    } catch (const std::bad_alloc&) {
        error = "The navigation mesh was not built: out of memory.";
    }
    // Returns before SetMesh, so a failed build doesn't replace the mesh set earlier.
    if (!mesh) {
        Log::Error(sceneObject().name() + ": " + error);
        return false;
    }
    NavigationWorld::Get().SetMesh(*this, std::move(mesh));
    return true;
}

bool NavSurface::IsBuilt() const {
    NavigationWorld* w = NavigationWorld::Find();
    // The world's mesh may come from another surface, in which case this one counts as not built.
    return w && w->IsMeshOf(*this);
}

int NavSurface::PolygonCount() const {
    NavigationWorld* w = NavigationWorld::Find();
    // Ownership is tested before mesh() is used, so the polygons of another surface's mesh are
    // never reported as this one's.
    return w && w->IsMeshOf(*this) ? w->mesh()->PolygonCount() : 0;
}

void NavSurface::OnDisabled() {
    if (NavigationWorld* w = NavigationWorld::Find()) w->ClearMesh(*this);
}

}  // namespace Engine
