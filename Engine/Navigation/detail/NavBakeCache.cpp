#include "Engine/Navigation/detail/NavBakeCache.h"

#include <cstring>
#include <type_traits>

#include "Engine/Navigation/NavGeometry.h"

namespace Engine {

namespace {

template <class T>
void Put(std::string& out, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <class T>
void PutAll(std::string& out, const std::vector<T>& values) {
    Put(out, values.size());
    if (!values.empty()) out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

}  // namespace

std::string NavBakeCache::KeyOf(const NavGeometry& g, const NavBuildSettings& s) {
    std::string key;
    key.reserve(sizeof(NavBuildSettings) + 64 + g.vertices().size() * sizeof(float) +
                g.triangles().size() * sizeof(int) + g.areas().size() + g.solids().size() * sizeof(NavGeometry::Solid));
    for (float f : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight, s.minRegionArea})
        Put(key, f);
    PutAll(key, g.vertices());
    PutAll(key, g.triangles());
    PutAll(key, g.areas());
    Put(key, g.solids().size());
    for (const NavGeometry::Solid& solid : g.solids()) {
        Put(key, solid.firstTriangle);
        Put(key, solid.triangleCount);
    }
    return key;
}

std::unique_ptr<NavMesh> NavBakeCache::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                             std::string& error) {
    std::string key = KeyOf(geometry, settings);
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->key != key) continue;
        _entries.splice(_entries.begin(), _entries, it);
        if (auto mesh = NavMesh::FromData(it->data, settings, it->polygons, it->bounds, error)) return mesh;
        _entries.erase(_entries.begin());  // unusable: build it afresh below
        break;
    }
    ++_builds;
    std::unique_ptr<NavMesh> mesh = NavMesh::Build(geometry, settings, error);
    if (!mesh) return nullptr;
    auto bytes = mesh->data();
    _entries.push_front({std::move(key), {bytes.begin(), bytes.end()}, mesh->PolygonCount(), mesh->bounds()});
    if (_entries.size() > kCapacity) _entries.pop_back();
    return mesh;
}

}  // namespace Engine
