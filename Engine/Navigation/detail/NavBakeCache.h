#pragma once
#include <cstddef>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math/Box3.h"
#include "Engine/Navigation/NavMesh.h"

namespace Engine {

class NavGeometry;

// Built navigation meshes by the exact geometry and settings they were built from, so that a
// level that comes back (a reload, the next play of the same template) loads its mesh instead of
// building it. Any change to the geometry gives another key: nothing is ever stale.
class NavBakeCache {
public:
    static constexpr size_t kCapacity = 16;  // meshes kept; the longest unused goes first

    // The mesh for the geometry: from the cache, else built (and kept when the build worked).
    std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavBuildSettings& settings, std::string& error);

    size_t size() const { return _entries.size(); }
    size_t builds() const { return _builds; }
    // A folder where built meshes are also written, one file per key, so that a fresh process
    // loads them; empty (the default) keeps them in memory only. Unreadable or foreign files are
    // ignored and replaced.
    void SetFolder(std::filesystem::path folder) { _folder = std::move(folder); }
    const std::filesystem::path& folder() const { return _folder; }
    // A folder of meshes baked ahead and shipped with the content, in the same format, looked up
    // before `folder` and never written. A file whose key no longer matches the geometry (the
    // content changed after the bake) is simply not found.
    void SetShippedFolder(std::filesystem::path folder) { _shipped = std::move(folder); }
    const std::filesystem::path& shippedFolder() const { return _shipped; }
    size_t shippedLoads() const { return _shippedLoads; }

    // The file name a mesh of this key has in either folder.
    static std::string FileNameOf(const std::string& key);

    // Everything a build depends on, as bytes.
    static std::string KeyOf(const NavGeometry& geometry, const NavBuildSettings& settings);

private:
    struct Entry {
        std::string key;
        std::vector<unsigned char> data;
        int polygons = 0;
        Box3 bounds;
    };
    void Keep(Entry entry) {
        _entries.push_front(std::move(entry));
        if (_entries.size() > kCapacity) _entries.pop_back();
    }
    static bool ReadFile(const std::filesystem::path& folder, const std::string& key, Entry& out);
    void WriteFile(const Entry& entry) const;
    bool Load(const std::filesystem::path& folder, const std::string& key, const NavBuildSettings& settings,
              std::unique_ptr<NavMesh>& mesh, std::string& error);

    std::list<Entry> _entries;  // most recently used first
    std::filesystem::path _folder;
    std::filesystem::path _shipped;
    size_t _builds = 0;
    size_t _shippedLoads = 0;
};

}  // namespace Engine
