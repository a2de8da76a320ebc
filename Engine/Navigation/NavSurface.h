#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/LayerMask.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Navigation/NavGeometry.h"
#include "Engine/Navigation/NavMesh.h"

namespace Engine {

// Where a surface looks for its walkable geometry: its own object and the children below it,
// or every object of the scene; in both cases only objects on `layers`.
enum class NavCollect { Children, Scene };
// What counts as geometry: solid (non-trigger) colliders, primitive meshes of mesh views, or both.
enum class NavSources { Colliders, Meshes, Both };

// Builds the navigation mesh at run time from the geometry under it. The mesh of the surface
// built last is the one the agents walk; disabling or destroying that surface takes it away.
// Moving things are left out: objects with a navigation agent (and everything below them),
// trigger colliders, and colliders of bodies that physics moves.
class NavSurface final : public Component {
public:
    static void Reflect(TypeBuilder<NavSurface>& type);
    ~NavSurface() override;

    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.05f;
    float minRegionArea = 1.0f;
    NavCollect collect = NavCollect::Children;
    NavSources sources = NavSources::Both;
    LayerMask layers = LayerMask::Everything();
    // The area (0..15) of everything this surface collects; Navigation::NearestPoint filters on it.
    int area = 0;

    // World-space triangles that code adds to whatever the surface collects (authored walkable
    // shapes that have no collider or mesh).
    NavGeometry& extraGeometry() { return _extra; }
    const NavGeometry& extraGeometry() const { return _extra; }

    // The geometry a build would use right now.
    NavGeometry CollectGeometry() const;
    NavBuildSettings Settings() const;

    // Builds the mesh and places every enabled agent on it anew. On failure the error is logged,
    // false is returned and the mesh in use stays.
    bool Build();
    // Whether the mesh the agents walk is this surface's.
    bool IsBuilt() const;
    int PolygonCount() const;

    void OnDisabled() override;

private:
    NavGeometry _extra;
};

}  // namespace Engine
