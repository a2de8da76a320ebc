// armada: the game. Headless by default for now: it runs the boot scene of the build list for a
// number of frames and reports what it did; --check-content validates the content folder.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Engine.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/StorageError.h"

namespace {

int CheckContent(const std::string& folder) {
    auto problems = Engine::ContentLoader::Check(folder);
    for (auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (problems.empty()) {
        std::printf("Content in %s: no problems.\n", folder.c_str());
        return 0;
    }
    std::fprintf(stderr, "Content in %s: %zu problem%s.\n", folder.c_str(), problems.size(), problems.size() == 1 ? "" : "s");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"armada: the merge-army game"};
    int frames = 120;
    std::string contentDir = Engine::Assets::ContentFolder();
    std::string checkDir;
    std::string dataDir;
    bool check = false;
    cli.add_option("--frames", frames, "Frames to run headless (60 per second)")->check(CLI::PositiveNumber);
    cli.add_option("--content", contentDir, "The content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--data-dir", dataDir, "Folder of the saved progress and other per-user files (default: " +
                                              Engine::Storage::DefaultDataFolder().string() + ")");
    auto* checkOpt = cli.add_option("--check-content", checkDir, "Check every file of a content folder (default: --content) and exit")
                         ->expected(0, 1);
    CLI11_PARSE(cli, argc, argv);
    check = checkOpt->count() > 0;

    if (check) return CheckContent(checkDir.empty() ? contentDir : checkDir);

    Engine::Assets::SetContentFolder(contentDir);
    if (!dataDir.empty()) Engine::Storage::SetDataFolder(dataDir);
    try {
        // A damaged save file stops the game here, before anything could overwrite it.
        Engine::Storage::Open();
    } catch (const Engine::Error& e) {
        std::fprintf(stderr, "armada: %s\n", e.what());
        return 2;
    }
    Engine::Application app;
    if (Engine::Scenes::BuildCount() > 0) {
        Engine::Scenes::Load(0);
    }
    app.TickFrames(frames);
    auto& scene = app.ActiveScene();
    std::printf("Ran %d frames headless in scene '%s' (%zu objects).\n", frames, scene.name().c_str(), scene.ObjectCount());
    app.Quit();
    return 0;
}
