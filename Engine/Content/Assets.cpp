/*
 * Keeps the process-wide table of assets by name, which owns each instance until UnloadAll.
 * LoadAny answers from that table, then from the list of names known to have no file, and only
 * then has ContentLoader read one. Changing the content folder clears that list but keeps the
 * loaded assets.
 */
#include "Engine/Content/Assets.h"

#include <cstdlib>
#include <map>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Error.h"
#include "Engine/Log/Log.h"

namespace Engine::Assets {
namespace {
struct Store {
    std::string folder;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> byName;
    std::map<std::string, bool, std::less<>> missing;  // names whose file does not exist
};
Store& S() {
    static Store s;
    return s;
}
}  // namespace

const std::string& ContentFolder() {
    auto& s = S();
    if (s.folder.empty()) {
        // A variable that is set but empty counts as unset.
        if (const char* env = std::getenv("TARN_CONTENT_DIR"); env && *env) {
            s.folder = env;
        } else {
#ifdef TARN_SOURCE_DIR
            s.folder = std::string(TARN_SOURCE_DIR) + "/content";
#else
            s.folder = "content";
#endif
        }
    }
    return s.folder;
}

void SetContentFolder(std::string folder) {
    S().folder = std::move(folder);
    S().missing.clear();
}

Asset* LoadAny(std::string_view name, const TypeInfo* expected) {
    auto& s = S();
    if (auto it = s.byName.find(name); it != s.byName.end()) return it->second.get();
    if (s.missing.count(name)) return nullptr;
    std::string key(name);
    Asset* raw = nullptr;
    try {
        // The asset enters the table before its references are resolved, so two assets that name
        // each other find the existing instance instead of loading forever.
        raw = ContentLoader::LoadAssetFile(key, expected, [&](std::unique_ptr<Asset> a) {
            Asset* p = a.get();
            s.byName.emplace(key, std::move(a));
            return p;
        });
    } catch (...) {
        // A broken asset is never kept half-read.
        s.byName.erase(key);
        throw;
    }
    if (!raw) {
        s.missing.emplace(key, true);
        return nullptr;
    }
    // Reached only after a fresh load, since a name found in the table returns above. Assets put
    // in with Add don't get this call.
    raw->OnLoaded();
    return raw;
}

Asset& Add(std::string name, std::unique_ptr<Asset> asset) {
    auto& s = S();
    if (s.byName.count(name)) throw InvalidOperationError("An asset named \"" + name + "\" exists already.");
    asset->SetName(name);
    Asset& ref = *asset;
    s.missing.erase(name);
    s.byName.emplace(std::move(name), std::move(asset));
    return ref;
}

std::vector<Asset*> FindAllOfType(const TypeInfo& type) {
    std::vector<Asset*> out;
    for (auto& [n, a] : S().byName)
        if (a->Type().IsA(type)) out.push_back(a.get());
    return out;
}

void UnloadAll() {
    S().byName.clear();
    S().missing.clear();
}

}  // namespace Engine::Assets
