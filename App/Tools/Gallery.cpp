#include "App/Tools/Gallery.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "App/Tools/AutoPlayer.h"
#include "App/Tools/NavigationBakes.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Rendering/Png.h"
#include "Engine/Rendering/Window.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/TemporaryDataFolder.h"

namespace {

// One picture of a session: taken `delay` game seconds after the player's moment.
struct Shot {
    const char* file;
    const char* moment;
    double delay;
};

// A play session: the save it starts from, the window's shape and the pictures on the way.
struct Session {
    int passedLevels = 0;  // a prepared save: levels already won
    long long money = -1;  // and the coins (-1: a first launch's)
    bool landscape = false;
    std::vector<Shot> shots;
};

const std::vector<Session>& Sessions() {
    static const std::vector<Session> sessions = {
        // A first launch: the untouched level, the board after the player's merges, the launch
        // strip before the first tap on the water (two boats locked), the fight,
        // the victory window and the claimed reward on its way to the counter.
        {0, -1, false,
         {{"start.png", "level", 0.4}, {"merge.png", "merged", 0}, {"launch.png", "launch", 0.6},
          {"fight.png", "launched", 3.0},
          {"victory.png", "finish", 0.5}, {"claim.png", "claimed", 0.6}}},
        // Level 11 with coins to spend: all three boats are open and filled.
        {10, 4000, false, {{"three-boats.png", "merged", 0}}},
        // A late level with one unit's worth of coins: a lost fight.
        {29, 60, false, {{"defeat.png", "finish", 0.5}}},
        // The board of three boats in a landscape window.
        {10, 4000, true, {{"landscape-merge.png", "merged", 0}}},
    };
    return sessions;
}

constexpr double kStep = 1.0 / 60;
constexpr int kMaxFrames = 60 * 400;  // game seconds a session may take before it is given up

bool PlaySession(const Session& session, const GalleryOptions& options, const std::filesystem::path& bakes,
                 std::vector<std::string>& written, std::string* why) {
    Engine::TemporaryDataFolder data;
    Engine::Application app;
    Engine::Storage::Open();
    if (session.passedLevels > 0) Engine::SaveStore::Save("PassedLevels", int32_t(session.passedLevels));
    if (session.money >= 0) Engine::Preferences::SetInt64("Money", session.money);
    Engine::NavigationWorld::Get().SetShippedBakeFolder(NavigationBakes::FolderIn(Engine::Assets::ContentFolder()));
    Engine::NavigationWorld::Get().SetBakeFolder(bakes.string());
    std::string failed;
    if (!Engine::Scenes::LoadChecked(0, &failed)) {
        if (why) *why = failed;
        return false;
    }

    AutoPlayOptions play;
    play.levels = 3;
    play.trace = options.trace;
    std::map<std::string, double> due;  // picture file -> game time it is taken at
    std::vector<bool> taken(session.shots.size(), false);
    size_t left = session.shots.size();
    play.moment = [&](const char* moment) {
        bool goOn = true;
        for (size_t i = 0; i < session.shots.size(); ++i) {
            const Shot& shot = session.shots[i];
            if (taken[i] || std::strcmp(shot.moment, moment) != 0) continue;
            // Earlier pictures of the session come first: a moment seen again later (the next
            // level's start) is not the one meant, and a moment that comes while an earlier
            // picture waits for its time holds the player until that one is taken.
            bool earlierWaiting = false, earlierUnseen = false;
            for (size_t j = 0; j < i; ++j) {
                if (taken[j]) continue;
                (due.count(session.shots[j].file) ? earlierWaiting : earlierUnseen) = true;
            }
            if (earlierUnseen) continue;
            if (!earlierWaiting && !due.count(shot.file)) due[shot.file] = Engine::Time::NowPrecise() + shot.delay;
            goOn = false;  // hold the player until the picture is taken
        }
        return goOn;
    };
    AutoPlayer player(app, play);

    Engine::WindowRunOptions run;
    run.window.title = "Armada (gallery)";
    run.window.hidden = true;
    run.window.width = session.landscape ? options.height : options.width;
    run.window.height = session.landscape ? options.width : options.height;
    run.fixedStep = kStep;
    run.frames = kMaxFrames;
    run.beforeFrame = [&player] { return player.BeforeFrame(); };
    run.afterFrame = [&](const Engine::Window& window) {
        const double now = Engine::Time::NowPrecise();
        for (size_t i = 0; i < session.shots.size(); ++i) {
            const Shot& shot = session.shots[i];
            auto at = due.find(shot.file);
            if (taken[i] || at == due.end() || now < at->second) continue;
            std::vector<uint8_t> pixels;
            int w = 0, h = 0;
            std::string whyNot;
            const std::string path = (std::filesystem::path(options.folder) / shot.file).string();
            if (!window.ReadPixels(pixels, w, h)) whyNot = "cannot read the frame's pixels";
            else if (Engine::Png::Write(path, w, h, pixels.data(), &whyNot)) written.push_back(path);
            if (!whyNot.empty()) {
                failed = path + ": " + whyNot;
                return false;
            }
            taken[i] = true;
            --left;
        }
        return left > 0;
    };
    const int rc = Engine::Window::Run(app, run);
    if (rc != 0 && failed.empty()) failed = rc == 1 ? "no window can be opened" : "the window run failed";
    if (failed.empty() && left > 0) {
        failed = player.failure().empty() ? "the session ended first" : player.failure();
        for (size_t i = 0; i < session.shots.size(); ++i)
            if (!taken[i]) failed = std::string(session.shots[i].file) + " was not taken: " + failed;
    }
    if (!failed.empty() && why) *why = failed;
    return failed.empty();
}

}  // namespace

const std::vector<GalleryPicture>& GalleryPictures() {
    static const std::vector<GalleryPicture> pictures = {
        {"start.png", "a first launch: level 1 before anything is bought"},
        {"merge.png", "level 1's board after the scripted player's purchases and merges"},
        {"launch.png", "level 1's launch strip: the first boat ready, boats 2 and 3 locked until levels 6 and 11"},
        {"fight.png", "level 1's fight, three seconds after the last boat was launched"},
        {"victory.png", "the victory window with the reward and its multiplier"},
        {"claim.png", "the claimed reward: coins flying to the counter"},
        {"three-boats.png", "level 11 (a prepared save): all three boats open and filled"},
        {"defeat.png", "a lost late level: the defeat window with the consolation coins"},
        {"landscape-merge.png", "the three-boat board of level 11 in a landscape window"},
    };
    return pictures;
}

std::vector<std::string> WriteGallery(const GalleryOptions& options, std::string* why) {
    std::vector<std::string> written;
    std::error_code ec;
    std::filesystem::create_directories(options.folder, ec);
    if (ec) {
        if (why) *why = "cannot make " + options.folder + ": " + ec.message();
        return written;
    }
    // Built navigation meshes are shared by the sessions, so only the first builds them.
    Engine::TemporaryDataFolder bakes;
    const std::filesystem::path bakeFolder = bakes.Path() / "NavigationBakes";
    for (const Session& session : Sessions())
        if (!PlaySession(session, options, bakeFolder, written, why)) break;
    return written;
}
