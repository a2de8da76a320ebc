/*
 * Keeps the build's scene list and turns a scene name or index into a scene change request to the
 * application. The list is read from build.json on first use through EnsureList, and
 * ReloadBuildList only marks it for reading again. Load leaves reading the scene file to the
 * request, while LoadChecked builds the scene first and requests the change only when that worked.
 */
#include "Engine/Content/Scenes.h"

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/detail/BuildList.h"
#include "Engine/Content/detail/ContentWorld.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Error.h"
#include "Engine/Log/Log.h"

namespace Engine::Scenes {
namespace {

Content::BuildListStore& EnsureList() {
    auto& b = Content::ContentWorld::Active().build;
    if (b.loaded) return b;
    // Set before reading, so a missing or broken file is tried once and its error logged once, not
    // on every call, until ReloadBuildList clears the flag.
    b.loaded = true;
    // Emptied first, so a failed read leaves an empty list and not the previous one.
    b.scenes.clear();
    std::filesystem::path file = std::filesystem::path(Assets::ContentFolder()) / "build.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return b;
    try {
        b.scenes = Content::ReadBuildList(file);
    } catch (const std::exception& e) {
        Log::Error(std::string("The build list can't be read: ") + e.what());
    }
    return b;
}

}  // namespace

int BuildCount() { return int(EnsureList().scenes.size()); }

// The reference points into the store, so its contents change when the list is next used after
// ReloadBuildList.
const std::vector<std::string>& BuildList() { return EnsureList().scenes; }

int BuildIndexOf(const std::string& name) {
    // A linear search: a name listed twice gives its first index.
    auto& s = EnsureList().scenes;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == name) return int(i);
    return -1;
}

void ReloadBuildList() {
    // Does nothing when there is no world. The old entries stay in place until the next
    // EnsureList.
    if (Content::ContentWorld* world = Content::ContentWorld::Find()) world->build.loaded = false;
}

void Load(const std::string& name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build list.");
        return;
    }
    // Captures the name by value, as the function may run after the caller's string is gone.
    Application::Current().RequestSceneChange([name, index] {
        auto scene = ContentLoader::LoadSceneFile(name);
        scene->SetBuildIndex(index);
        return scene;
    });
}

void Load(int buildIndex) {
    const auto& scenes = EnsureList().scenes;
    if (buildIndex < 0 || buildIndex >= int(scenes.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the build list has " +
                   std::to_string(scenes.size()) + " scenes.");
        return;
    }
    // Passes a copy, so the name doesn't refer into the list that the other Load looks up again.
    Load(std::string(scenes[size_t(buildIndex)]));
}

// Logs nothing itself: the reason goes to error, which may be null.
bool LoadChecked(int buildIndex, std::string* error) {
    const auto& scenes = EnsureList().scenes;
    if (buildIndex < 0 || buildIndex >= int(scenes.size())) {
        if (error)
            *error = "there is no scene with build index " + std::to_string(buildIndex) + " (the build list has " +
                     std::to_string(scenes.size()) + ")";
        return false;
    }
    const std::string name = scenes[size_t(buildIndex)];
    // Shared, as the request's function must be copyable; it hands the scene over once.
    auto scene = std::make_shared<std::unique_ptr<Scene>>();
    try {
        *scene = ContentLoader::LoadSceneFile(name);
    } catch (const std::exception& e) {
        if (error) *error = "the scene '" + name + "' cannot be loaded: " + e.what();
        return false;
    }
    (*scene)->SetBuildIndex(buildIndex);
    // The scene is already built, so the request has no file left to read.
    Application::Current().RequestSceneChange([scene] { return std::move(*scene); });
    return true;
}

void AddLaunchHook(std::function<void()> hook) { Application::RegisterLaunchHook(std::move(hook)); }

}  // namespace Engine::Scenes
