/*
 * Turns geometry and build settings into a navigation mesh, reusing an earlier bake when the
 * inputs match byte for byte. Build flattens the inputs into a key and tries the entries in
 * memory, then the shipped folder, then the bake folder, and runs a real build only when none of
 * them yields a mesh. Whatever is loaded from disk or newly built is handed to Keep, and a new
 * build is also written to the bake folder if one is set. A file that is absent, damaged or made
 * for other inputs counts as a miss, so the search simply goes on.
 */
#include "Engine/Navigation/detail/NavBakeCache.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <type_traits>

#include "Engine/Navigation/NavGeometry.h"

namespace Engine {

namespace {

template <class T>
void Put(std::string& out, const T& value) {
    // The value's bytes are copied as they lie in memory, so files and keys follow the type sizes
    // and byte order of the machine.
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <class T>
void PutAll(std::string& out, const std::vector<T>& values) {
    // The count goes first so that neighbouring arrays cannot run together: {1,2},{3} and
    // {1},{2,3} give different bytes.
    Put(out, values.size());
    if (!values.empty()) out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

constexpr char kMagic[8] = {'T', 'N', 'A', 'V', 'B', 'A', 'K', 'E'};
// ReadFile refuses any other number, so a change to the file layout needs a new one here.
constexpr uint32_t kVersion = 1;

// FNV-1a over the bytes. Its results are stored in file names and as the data check, so changing
// it orphans the files already written.
uint64_t Fnv(const void* bytes, size_t size) {
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) h = (h ^ static_cast<const unsigned char*>(bytes)[i]) * 1099511628211ull;
    return h;
}

// Reads consecutive values from a byte buffer; any read past the end marks it failed.
struct Reader {
    const std::string& bytes;
    size_t at = 0;
    bool ok = true;
    template <class T>
    T Get() {
        T value{};
        // `at` never passes the size, so the subtraction cannot wrap, whereas `at + n` could with
        // a huge length read from a file. With 10 bytes and `at` 8, a 4-byte read fails because 2
        // < 4.
        if (!ok || bytes.size() - at < sizeof(T)) {
            ok = false;
            return value;
        }
        std::memcpy(&value, bytes.data() + at, sizeof(T));
        at += sizeof(T);
        return value;
    }
    std::string_view Take(uint64_t n) {
        if (!ok || bytes.size() - at < n) {
            ok = false;
            return {};
        }
        std::string_view v(bytes.data() + at, size_t(n));
        at += size_t(n);
        return v;
    }
};

}  // namespace

std::string NavBakeCache::FileNameOf(const std::string& key) {
    // 16 hex digits, the 8 characters of the suffix and the terminator take 25 of the 32 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navbake", static_cast<unsigned long long>(Fnv(key.data(), key.size())));
    return name;
}

// Layout: magic, version, key size and key, polygons, bounds (min, max), data size, data, and
// a hash of the data.
bool NavBakeCache::ReadFile(const std::filesystem::path& folder, const std::string& key, Entry& out) {
    std::ifstream in(folder / FileNameOf(key), std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Reader r{bytes};
    if (r.Take(sizeof kMagic) != std::string_view(kMagic, sizeof kMagic) || r.Get<uint32_t>() != kVersion) return false;
    const uint64_t keySize = r.Get<uint64_t>();
    if (r.Take(keySize) != key) return false;  // another geometry whose key hashes alike
    out.polygons = r.Get<int32_t>();
    Vec3 mn, mx;
    for (float* f : {&mn.x, &mn.y, &mn.z, &mx.x, &mx.y, &mx.z}) *f = r.Get<float>();
    // The view points into `bytes`, so it must be copied before this function returns. After a
    // failed read the length is 0 and the view empty.
    const std::string_view data = r.Take(r.Get<uint64_t>());
    const uint64_t check = r.Get<uint64_t>();
    // Requiring the reader to stand exactly at the end also rejects files with trailing bytes.
    if (!r.ok || r.at != bytes.size() || data.empty() || check != Fnv(data.data(), data.size()) || out.polygons <= 0)
        return false;
    out.key = key;
    out.bounds = Box3::FromMinMax(mn, mx);
    out.data.assign(data.begin(), data.end());
    return true;
}

void NavBakeCache::WriteFile(const Entry& e) const {
    std::string bytes(kMagic, sizeof kMagic);
    Put(bytes, kVersion);
    Put(bytes, uint64_t(e.key.size()));
    bytes += e.key;
    Put(bytes, int32_t(e.polygons));
    const Vec3 mn = e.bounds.Min(), mx = e.bounds.Max();
    for (float f : {mn.x, mn.y, mn.z, mx.x, mx.y, mx.z}) Put(bytes, f);
    Put(bytes, uint64_t(e.data.size()));
    bytes.append(reinterpret_cast<const char*>(e.data.data()), e.data.size());
    Put(bytes, Fnv(e.data.data(), e.data.size()));
    // Written aside and moved in place, so that a reader never sees half a file.
    std::error_code ec;
    // An error here is not checked, because opening the stream below then fails and nothing is
    // stored.
    std::filesystem::create_directories(_folder, ec);
    const std::filesystem::path file = _folder / FileNameOf(e.key);
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        // The inner scope closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), std::streamsize(bytes.size()))) return;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}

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
    // Written field by field, so only these two values of a solid enter the key.
    for (const NavGeometry::Solid& solid : g.solids()) {
        Put(key, solid.firstTriangle);
        Put(key, solid.triangleCount);
    }
    return key;
}

bool NavBakeCache::Load(const std::filesystem::path& folder, const std::string& key, const NavBuildSettings& settings,
                        std::unique_ptr<NavMesh>& mesh, std::string& error) {
    if (folder.empty()) return false;
    Entry stored;
    if (!ReadFile(folder, key, stored)) return false;
    // The entry is kept only once a mesh came out of it; otherwise the caller moves on to its next
    // source.
    mesh = NavMesh::FromData(stored.data, settings, stored.polygons, stored.bounds, error);
    if (!mesh) return false;
    Keep(std::move(stored));
    return true;
}

std::unique_ptr<NavMesh> NavBakeCache::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                             std::string& error) {
    std::string key = KeyOf(geometry, settings);
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->key != key) continue;
        // Splicing relinks the node without copying its data and puts the entry just used at the
        // front, which is why the erase below removes begin().
        _entries.splice(_entries.begin(), _entries, it);
        if (auto mesh = NavMesh::FromData(it->data, settings, it->polygons, it->bounds, error)) return mesh;
        _entries.erase(_entries.begin());  // unusable: build it afresh below
        break;
    }
    std::unique_ptr<NavMesh> loaded;
    if (Load(_shipped, key, settings, loaded, error)) {
        ++_shippedLoads;
        return loaded;
    }
    if (Load(_folder, key, settings, loaded, error)) return loaded;
    ++_builds;
    std::unique_ptr<NavMesh> mesh = NavMesh::Build(geometry, settings, error);
    if (!mesh) return nullptr;
    auto bytes = mesh->data();
    Keep({std::move(key), {bytes.begin(), bytes.end()}, mesh->PolygonCount(), mesh->bounds()});
    // The front entry is the one written, so Keep has to place new entries there; `key` has been
    // moved from by now.
    if (!_folder.empty()) WriteFile(_entries.front());
    return mesh;
}

}  // namespace Engine
