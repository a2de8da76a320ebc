#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

class NavAgent;
class NavGeometry;
class NavMesh;
struct NavBuildSettings;
class NavSurface;

// The per-application navigation module: the current navigation mesh and the crowd that drives
// every enabled agent on it, updated in FrameHook::Navigation. Agents that take part in mutual
// avoidance share one Detour crowd; agents without avoidance ride in a second one where they
// meet nobody.
class NavigationWorld final : public EngineModule {
public:
    NavigationWorld();
    ~NavigationWorld() override;

    static NavigationWorld& Get();
    static NavigationWorld* Find();

    // Replaces the mesh (the last surface built wins) and places every enabled agent on it anew.
    void SetMesh(const NavSurface& owner, std::unique_ptr<NavMesh> mesh);
    // Drops the mesh if `owner` built it; the agents wait off the mesh.
    void ClearMesh(const NavSurface& owner);
    // A mesh for the geometry; a mesh built before in this application from exactly the same
    // geometry and settings is loaded instead of built again (levels that come back).
    std::unique_ptr<NavMesh> BuildMesh(const NavGeometry& geometry, const NavBuildSettings& settings,
                                       std::string& error);
    // Meshes built (not loaded from the cache) so far.
    size_t MeshBuildCount() const;
    // A folder where built meshes are kept across processes as well (empty: memory only).
    void SetBakeFolder(const std::string& folder);
    // A read-only folder of meshes baked ahead for the shipped content (NavigationBakes in the
    // content folder), looked up before the bake folder; a bake of other geometry is not used.
    void SetShippedBakeFolder(const std::string& folder);
    // Meshes loaded from the shipped folder so far.
    size_t ShippedBakeLoadCount() const;
    const NavMesh* mesh() const;
    bool IsMeshOf(const NavSurface& owner) const;

    std::optional<Vec3> NearestPoint(Vec3 point, float maxDistance, uint32_t areas) const;

    // Called by NavAgent.
    void Enable(NavAgent& agent);
    void Disable(NavAgent& agent);
    void ParametersChanged(NavAgent& agent);
    bool RequestDestination(NavAgent& agent);
    void ResetPath(NavAgent& agent);
    bool Teleport(NavAgent& agent, Vec3 position);
    Vec3 Velocity(const NavAgent& agent) const;
    float RemainingDistance(const NavAgent& agent) const;
    bool HasPath(const NavAgent& agent) const;
    bool IsOnMesh(const NavAgent& agent) const;

    // One crowd update of `seconds` of game time: moves and turns the agents' transforms.
    void Update(float seconds);

    size_t EnabledAgentCount() const;
    size_t AgentsOnMesh() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
