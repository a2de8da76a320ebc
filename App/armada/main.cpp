// armada: the game. In a desktop window when there is a display (or with --window), headless
// otherwise; --screenshot renders frames offscreen and writes the last one; --check-content
// validates the content folder.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Core/TypeInfo.h"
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

// The registered content types whose name contains `filter`, with their fields and defaults:
// the reference for whoever writes content files.
int ListTypes(const std::string& filter) {
    auto types = Engine::TypeInfo::AllRegistered();
    std::sort(types.begin(), types.end(), [](auto* a, auto* b) { return a->fullName() < b->fullName(); });
    int shown = 0;
    for (const Engine::TypeInfo* t : types) {
        if (t->fullName().find(filter) == std::string::npos) continue;
        ++shown;
        std::printf("%s%s%s\n", t->fullName().c_str(), t->base() ? " : " : "", t->base() ? t->base()->fullName().c_str() : "");
        for (const Engine::FieldInfo* f : t->AllFields()) std::printf("  %s: %s\n", f->name.c_str(), f->type->name.c_str());
        for (const auto& m : t->methods()) std::printf("  %s()\n", m.name.c_str());
        if (t->CanCreate()) {
            auto instance = t->Create();
            std::printf("  defaults: %s\n", Engine::ContentLoader::WriteObject(*instance, nullptr).c_str());
        }
    }
    if (shown == 0) std::fprintf(stderr, "No registered type matches '%s'.\n", filter.c_str());
    return shown == 0 ? 1 : 0;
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
    std::string typeFilter;
    auto* typesOpt = cli.add_option("--list-types", typeFilter, "List the content types (those whose name contains the text) with their fields and exit")
                         ->expected(0, 1);
    CLI11_PARSE(cli, argc, argv);
    if (typesOpt->count() > 0) return ListTypes(typeFilter);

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
