/*
 * Reads the scene names from build.json in the content folder and turns load requests into scene
 * changes on the current Application. The names sit in one process-wide static that the query
 * functions fill on first use. Loading by index looks up the name and passes it to the load by
 * name, which hands the Application a builder, so the scene file is opened only when that builder
 * runs.
 */
#include "Engine/Content/Scenes.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Error.h"
#include "Engine/Log/Log.h"

namespace Engine::Scenes {
namespace {
struct BuildState {
    bool loaded = false;
    std::vector<std::string> scenes;
};
BuildState& B() {
    static BuildState b;
    return b;
}

void EnsureList() {
    auto& b = B();
    if (b.loaded) return;
    // Set before the file is read, so a missing or unreadable list stays empty and isn't tried
    // again until ReloadBuildList clears the flag.
    b.loaded = true;
    b.scenes.clear();
    std::filesystem::path file = std::filesystem::path(Assets::ContentFolder()) / "build.json";
    std::ifstream in(file);
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        auto j = nlohmann::json::parse(ss.str());
        // Accepts either an object with a "scenes" array or a bare array of names.
        const auto& list = j.is_object() ? j.at("scenes") : j;
        for (auto& s : list) b.scenes.push_back(s.get<std::string>());
    } catch (const std::exception& e) {
        Log::Error(file.string() + ": the build list can't be read: " + e.what());
        // Drops the names read before the bad entry, so the list is either complete or empty.
        b.scenes.clear();
    }
}

}  // namespace

int BuildCount() {
    EnsureList();
    return int(B().scenes.size());
}

const std::vector<std::string>& BuildList() {
    EnsureList();
    return B().scenes;
}

int BuildIndexOf(const std::string& name) {
    EnsureList();
    auto& s = B().scenes;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == name) return int(i);
    return -1;
}

void ReloadBuildList() { B().loaded = false; }

void Load(const std::string& name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build list.");
        return;
    }
    // The lambda copies name and index because it runs after this call has returned.
    Application::Current().RequestSceneChange([name, index] {
        auto scene = ContentLoader::LoadSceneFile(name);
        scene->SetBuildIndex(index);
        return scene;
    });
}

void Load(int buildIndex) {
    EnsureList();
    if (buildIndex < 0 || buildIndex >= int(B().scenes.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the build list has " +
                   std::to_string(B().scenes.size()) + " scenes.");
        return;
    }
    Load(B().scenes[size_t(buildIndex)]);
}

void AddLaunchHook(std::function<void()> hook) { Application::RegisterLaunchHook(std::move(hook)); }

}  // namespace Engine::Scenes
