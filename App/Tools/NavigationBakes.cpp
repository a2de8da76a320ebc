/*
 * Starts the game's levels one at a time and watches whether each navigation mesh is loaded from a
 * bake or built. Rebake lets the levels build into the content folder, while Problems plays them
 * against the shipped bakes and then against a fresh set to find what does not fit. Both go
 * through StartEveryLevel, which calls StartLevel with rising indexes until the level count is
 * reached. The folders are handed over through the shared NavigationWorld, so the starts run one
 * after another and not side by side.
 */
#include "App/Tools/NavigationBakes.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <filesystem>
#include <set>
#include <system_error>

#include "Engine/Content/Assets.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Navigation/Navigation.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/TemporaryDataFolder.h"
#include "Game/Match/GameController.h"
#include "Tarn/Core/GameplaySettings.h"

namespace fs = std::filesystem;

namespace NavigationBakes {

namespace {

constexpr const char* kExtension = ".navbake";
constexpr int kMaxFrames = 60 * 30;  // the boot scene and the level scene load well within this

// An error from the iterator ends the loop, so a missing folder gives an empty list. Directory
// order is unspecified, hence the sort. Subfolders are not entered.
std::vector<fs::path> BakeFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == kExtension) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// Starts level `index` after a save that has passed the levels before it. Returns false when
// the game did not start or there is no such level; `count` is the number of levels.
bool StartLevel(int index, const std::string& shippedFolder, const std::string& bakeFolder, LevelStart& out,
                int& count, std::string* why) {
    HaldenScripts::GameController::ClearStatics();  // a session before this one leaves none of its state
    // Declared before the application, so it is destroyed after it and the data folder outlives
    // everything the application still does while closing.
    Engine::TemporaryDataFolder data;
    Engine::Application app;
    Engine::Storage::Open();
    const auto* settings = Engine::Assets::Load<Tarn::Gameplay::GameplaySettings>("GameplaySettings");
    // Set before the range check, so the caller learns the number of levels even from a call that
    // returns false.
    count = int(settings->levels.size());
    if (index >= count) return false;
    out.level = index;
    if (const Engine::SceneObject* level = settings->levels[size_t(index)].Get()) out.name = level->name();
    // The save holds how many levels are passed: index 2, the third level, stores 2. Index 0 needs
    // no save because the data folder is new.
    if (index > 0) Engine::SaveStore::Save("PassedLevels", int32_t(index));
    auto& navigation = Engine::NavigationWorld::Get();
    navigation.SetShippedBakeFolder(shippedFolder);
    navigation.SetBakeFolder(bakeFolder);
    std::string failed;
    if (!Engine::Scenes::LoadChecked(0, &failed)) {
        if (why) *why = failed;
        return false;
    }
    // Stepping one frame at a time stops the run on the first frame that has a mesh. Running out
    // of frames is not a failure here: the function still returns true, with reachedMesh false.
    for (int frame = 0; frame < kMaxFrames && !Engine::Navigation::HasMesh(); ++frame) app.TickFrames(1);
    out.reachedMesh = Engine::Navigation::HasMesh();
    out.builds = navigation.MeshBuildCount();
    out.shippedLoads = navigation.ShippedBakeLoadCount();
    return true;
}

}  // namespace

std::string FolderIn(const std::string& contentFolder) { return (fs::path(contentFolder) / "NavigationBakes").string(); }

std::vector<LevelStart> StartEveryLevel(const std::string& shippedFolder, const std::string& bakeFolder,
                                        std::string* why) {
    std::vector<LevelStart> starts;
    // One is only a first guess that lets the loop begin; StartLevel replaces it with the real
    // number. With three levels, indexes 0, 1 and 2 are started.
    int count = 1;
    for (int index = 0; index < count; ++index) {
        LevelStart start;
        if (!StartLevel(index, shippedFolder, bakeFolder, start, count, why)) {
            // A false with the index still inside the count is a real failure, and the levels
            // already started are dropped so that no partial result is returned.
            if (index < count) starts.clear();  // the game itself failed
            break;
        }
        starts.push_back(std::move(start));
    }
    return starts;
}

bool Rebake(std::vector<std::string>& written, std::string* why) {
    const fs::path folder = FolderIn(Engine::Assets::ContentFolder());
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        if (why) *why = "cannot make " + folder.string() + ": " + ec.message();
        return false;
    }
    // The names are collected before anything is removed, so the removal does not disturb a
    // running iteration. Files with another extension stay.
    for (const fs::path& file : BakeFiles(folder)) fs::remove(file, ec);
    const std::vector<LevelStart> starts = StartEveryLevel("", folder.string(), why);
    if (starts.empty()) return false;
    for (const LevelStart& start : starts)
        if (!start.reachedMesh) {
            if (why) *why = "level " + std::to_string(start.level + 1) + " (" + start.name + ") has no navigation mesh";
            return false;
        }
    // Read back from the folder after every level has passed its check. `written` is appended to,
    // not cleared, and stays untouched when the function returns false.
    for (const fs::path& file : BakeFiles(folder)) written.push_back(file.string());
    return true;
}

std::vector<std::string> Problems() {
    const fs::path folder = FolderIn(Engine::Assets::ContentFolder());
    const std::string rebake = std::string("; make the bakes anew with `") + kRebakeCommand + "`";
    std::vector<std::string> problems;
    // The bake folders of both passes, Missing and Fresh, lie in here, so meshes built during the
    // check are not directed into the shipped folder.
    Engine::TemporaryDataFolder aside;
    std::string why;
    // Every level started as the game starts it, with the shipped bakes: none may build.
    const std::vector<LevelStart> starts = StartEveryLevel(folder.string(), (aside.Path() / "Missing").string(), &why);
    if (starts.empty()) return {"the game does not start: " + why};
    for (const LevelStart& start : starts) {
        const std::string level = "level " + std::to_string(start.level + 1) + " (" + start.name + ")";
        if (!start.reachedMesh) problems.push_back(level + " has no navigation mesh after its start");
        else if (start.builds > 0)
            problems.push_back(level + ": no shipped navigation bake matches its geometry, so its first frame builds the mesh" +
                               rebake);
    }
    // Every level baked afresh names the files a fitting folder has; any other file is left over.
    const fs::path fresh = aside.Path() / "Fresh";
    if (StartEveryLevel("", fresh.string(), &why).empty()) return {"the game does not start: " + why};
    std::set<std::string> wanted;
    // Names alone are compared, not contents, which relies on a bake's file name following from
    // the geometry it was built from.
    for (const fs::path& file : BakeFiles(fresh)) wanted.insert(file.filename().string());
    for (const fs::path& file : BakeFiles(folder))
        if (!wanted.count(file.filename().string()))
            problems.push_back(file.string() + " is the bake of no level's geometry" + rebake);
    return problems;
}

}  // namespace NavigationBakes
