#include "Engine/Content/ContentReload.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Content/detail/ContentWorld.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Log/Log.h"

namespace fs = std::filesystem;

namespace Engine::ContentReload {

using Content::ContentWorld;

namespace {

// Copies every reflected field of `from` into `to` (of the same type); false when a field's type
// cannot be copied, and that field keeps its value.
bool CopyFields(const Asset& from, Asset& to) {
    bool all = true;
    const void* source = static_cast<const Object*>(&from);
    void* target = static_cast<Object*>(&to);
    for (const FieldInfo* f : to.Type().AllFields()) {
        if (!f->type->copy) {
            all = false;
            continue;
        }
        f->type->copy(f->Address(target), f->Address(source));
    }
    return all;
}

}  // namespace

std::vector<std::string> Reload() {
    ContentWorld& world = ContentWorld::Active();
    std::vector<std::string> problems = ContentLoader::Check(world.Folder());
    if (!problems.empty()) return problems;

    // Everything is read before anything loaded changes, so a file that fails now (changed
    // again since the check) leaves the running content as it was.
    std::vector<std::string> names;
    for (const auto& entry : world.assets.byName) names.push_back(entry.first);
    Content::TemplateStore previous = std::move(world.templates);
    world.templates = Content::TemplateStore{};
    world.assets.missing.clear();
    std::vector<std::pair<Asset*, std::unique_ptr<Asset>>> fresh;
    try {
        for (const std::string& name : names) {
            auto live = world.assets.byName.find(name);
            if (live == world.assets.byName.end()) continue;
            std::unique_ptr<Asset> read;
            ContentLoader::LoadAssetFile(name, &live->second->Type(), [&read](std::unique_ptr<Asset> a) {
                read = std::move(a);
                return read.get();
            });
            // An asset made in code, or whose file is gone, keeps what it holds.
            if (!read) continue;
            read->SetName(name);
            read->OnLoaded();  // what it reads besides its JSON (a mesh, a sound) must load too
            fresh.emplace_back(live->second.get(), std::move(read));
        }
    } catch (const std::exception& e) {
        world.templates = std::move(previous);
        return {e.what()};
    }

    for (auto& [live, read] : fresh) {
        const std::string before = ContentLoader::WriteObject(*live, nullptr);
        if (!CopyFields(*read, *live))
            Log::Warning("Content reload: some fields of the asset '" + live->name() +
                         "' cannot be copied and keep their values until the game restarts.");
        if (ContentLoader::WriteObject(*live, nullptr) == before) continue;
        try {
            live->OnLoaded();
        } catch (const std::exception& e) {
            Log::Error("Content reload: the asset '" + live->name() + "': " + e.what());
        }
    }
    // The old templates stay until the next reload: the scene that is playing may still hold
    // them until it is replaced.
    world.retiredTemplates = std::move(previous.scene);
    Scenes::ReloadBuildList();
    return {};
}

FolderSnapshot::FolderSnapshot(std::string folder) : _folder(std::move(folder)), _files(Take()) {}

bool FolderSnapshot::Changed() {
    auto now = Take();
    if (now == _files) return false;
    _files = std::move(now);
    return true;
}

std::map<std::string, FolderSnapshot::Stamp> FolderSnapshot::Take() const {
    std::map<std::string, Stamp> files;
    std::error_code ec;
    fs::recursive_directory_iterator it(_folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        Stamp stamp;
        stamp.modified = int64_t(it->last_write_time(fileError).time_since_epoch().count());
        stamp.size = it->file_size(fileError);
        files.emplace(it->path().string(), stamp);
    }
    return files;
}

}  // namespace Engine::ContentReload
