#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "Engine/Math/Box3.h"
#include "Engine/Math/Vec3.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace Engine {

class NavGeometry;

// How a navigation mesh is made from geometry: the size and reach of the agents that walk it,
// and the resolution of the voxel grid it is traced from (world units).
struct NavBuildSettings {
    float agentRadius = 0.5f;   // walls and edges are kept this far away
    float agentHeight = 2.0f;   // least clearance under overhangs
    float agentClimb = 0.4f;    // highest step walked up
    float agentSlope = 45.0f;   // steepest walkable ground, degrees
    float cellSize = 0.2f;      // horizontal voxel size
    float cellHeight = 0.05f;   // vertical voxel size (also how far heights of the mesh may be off)
    float minRegionArea = 1.0f;  // smaller separate patches of ground are dropped (square units)
};

// A built navigation mesh with its query object; polygons carry their area as a flag bit.
class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Null, with the reason in `error`, when the settings are unusable or nothing is walkable.
    static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                          std::string& error);
    // A mesh from the polygon data of a built one (`data()`), without building anything.
    static std::unique_ptr<NavMesh> FromData(std::span<const unsigned char> data, const NavBuildSettings& settings,
                                             int polygons, Box3 bounds, std::string& error);
    // Detour's polygon data of the mesh, as FromData takes it.
    std::span<const unsigned char> data() const;

    // The mesh point nearest to `point` no farther than `maxDistance`, on polygons whose area is
    // in `areas` (bit n for area n).
    std::optional<Vec3> NearestPoint(Vec3 point, float maxDistance, uint32_t areas) const;
    // The same with the polygon it lies on.
    bool Nearest(Vec3 point, float maxDistance, uint32_t areas, Vec3& nearest, uint32_t& polygon) const;
    // A quick nearest point within a box of half extents around `point` (Detour's own measure).
    bool NearestInBox(Vec3 point, Vec3 halfExtents, Vec3& nearest, uint32_t& polygon) const;

    int PolygonCount() const { return _polygons; }
    Box3 bounds() const { return _bounds; }
    const NavBuildSettings& settings() const { return _settings; }
    dtNavMesh* detourMesh() const { return _mesh; }
    dtNavMeshQuery* query() const { return _query; }

private:
    NavMesh() = default;
    // Takes `data` (allocated by Detour) even when it fails.
    static std::unique_ptr<NavMesh> Load(unsigned char* data, int dataSize, const NavBuildSettings& settings,
                                         int polygons, Box3 bounds, std::string& error);

    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    NavBuildSettings _settings;
    Box3 _bounds;
    int _polygons = 0;
};

}  // namespace Engine
