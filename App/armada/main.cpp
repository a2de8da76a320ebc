// armada: the game. In a desktop window when there is a display (or with --window), headless
// otherwise; --screenshot renders frames offscreen and writes the last one; --check-content
// validates the content folder.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Engine.h"
#include "Engine/Rendering/Window.h"
#include "Engine/Services/Services.h"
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

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"armada: the merge-army game"};
    int frames = 0;
    std::string contentDir = Engine::Assets::ContentFolder();
    std::string checkDir;
    std::string dataDir;
    std::string screenshot;
    bool window = false, headless = false;
    cli.add_option("--frames", frames, "Frames to run (headless default 600; in a window: until it is closed)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--content", contentDir, "The content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--data-dir", dataDir, "Folder of the saved progress and other per-user files (default: " +
                                              Engine::Storage::DefaultDataFolder().string() + ")");
    auto* checkOpt = cli.add_option("--check-content", checkDir, "Check every file of a content folder (default: --content) and exit")
                         ->expected(0, 1);
    cli.add_option("--screenshot", screenshot, "Render --frames frames (default 120) offscreen and write the last one as a PNG");
    auto* windowFlag = cli.add_flag("--window", window, "Play in a desktop window (the default when there is a display)");
    cli.add_flag("--headless", headless, "Run without a window")->excludes(windowFlag);
    CLI11_PARSE(cli, argc, argv);

    if (checkOpt->count() > 0) return CheckContent(checkDir.empty() ? contentDir : checkDir);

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
    Engine::Services::Console();  // the console's log view starts with the first line
    if (Engine::Scenes::BuildCount() == 0) {
        std::fprintf(stderr, "armada: the content folder %s has no scenes in build.json\n", contentDir.c_str());
        return 2;
    }
    Engine::Scenes::Load(0);

    bool useWindow = !headless && (window || !screenshot.empty() || HasDisplay());
    if (useWindow) {
        Engine::WindowRunOptions run;
        run.window.title = "Armada";
        if (!screenshot.empty()) {
            run.frames = frames > 0 ? frames : 120;
            run.screenshot = screenshot;
            run.fixedStep = 1.0 / 60;
            run.window.hidden = true;
        } else {
            run.frames = frames;
        }
        int rc = Engine::Window::Run(app, run);
        if (rc == 0 && !screenshot.empty()) std::printf("Wrote %s after %d frames.\n", screenshot.c_str(), run.frames);
        return rc;
    }

    int count = frames > 0 ? frames : 600;
    if (!window && !HasDisplay() && !headless)
        std::printf("No display: running headless (use --window for an offscreen window, --screenshot to see a frame).\n");
    app.TickFrames(count);
    auto& scene = app.ActiveScene();
    std::printf("Ran %d frames headless in scene '%s' (%zu objects).\n", count, scene.name().c_str(), scene.ObjectCount());
    app.Quit();
    return 0;
}
