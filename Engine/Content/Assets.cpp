#include "Engine/Content/Assets.h"

#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/detail/ContentWorld.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Error.h"

namespace Engine::Assets {

using Content::ContentWorld;

const std::string& ContentFolder() {
    if (ContentWorld* world = ContentWorld::Find()) return world->Folder();
    // No world yet: what the next one will start with.
    static std::string shown;
    shown = Content::LaunchContentFolder().empty() ? Content::DefaultContentFolder() : Content::LaunchContentFolder();
    return shown;
}

void SetContentFolder(std::string folder) {
    // A launch option (the executables' content flag, fixtures) that the live world follows too.
    Content::LaunchContentFolder() = folder;
    if (ContentWorld* world = ContentWorld::Find()) world->SetFolder(std::move(folder));
}

Asset* LoadAny(std::string_view name, const TypeInfo* expected) {
    ContentWorld& world = ContentWorld::Active();
    auto& s = world.assets;
    if (auto it = s.byName.find(name); it != s.byName.end()) return it->second.get();
    if (s.missing.count(name)) return nullptr;
    std::string key(name);
    Asset* raw = nullptr;
    try {
        raw = ContentLoader::LoadAssetFile(key, expected, [&](std::unique_ptr<Asset> a) {
            Asset* p = a.get();
            s.byName.emplace(key, std::move(a));
            return p;
        });
        // What an asset reads when loaded (a mesh file) may fail as well as its JSON.
        if (raw) raw->OnLoaded();
    } catch (...) {
        // A broken asset is never kept half-read.
        s.byName.erase(key);
        throw;
    }
    if (!raw) {
        s.missing.emplace(key, true);
        return nullptr;
    }
    return raw;
}

Asset& Add(std::string name, std::unique_ptr<Asset> asset) {
    auto& s = ContentWorld::Active().assets;
    if (s.byName.count(name)) throw InvalidOperationError("An asset named \"" + name + "\" exists already.");
    asset->SetName(name);
    Asset& ref = *asset;
    s.missing.erase(name);
    s.byName.emplace(std::move(name), std::move(asset));
    return ref;
}

std::vector<Asset*> FindAllOfType(const TypeInfo& type) {
    std::vector<Asset*> out;
    ContentWorld* world = ContentWorld::Find();
    if (!world) return out;
    for (auto& [n, a] : world->assets.byName)
        if (a->Type().IsA(type)) out.push_back(a.get());
    return out;
}

void UnloadAll() {
    if (ContentWorld* world = ContentWorld::Find()) world->assets = {};
}

void KeepForNextApplication() { Application::Current().Module<ContentWorld>().HandOnAtEnd(); }

}  // namespace Engine::Assets
