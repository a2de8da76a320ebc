// armada: the game. In a desktop window when there is a display (or with --window), headless
// otherwise; --screenshot renders frames offscreen and writes the last one; --check-content
// validates the content folder; --autoplay lets the scripted player play levels; --demo runs one
// of the agents' demo scenes.
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <optional>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Core/TypeInfo.h"
#include "Engine/Engine.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Rendering/Window.h"
#include "Engine/Services/Services.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/StorageError.h"
#include "Engine/Storage/TemporaryDataFolder.h"
#include "App/Demos/GatherersDemo.h"
#include "App/Demos/HuntersDemo.h"
#include "App/Tools/AutoPlayer.h"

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

// Whole numbers above zero only: "0", "-3", "2.5" and "many" are refused with one message.
std::string PositiveWhole(const std::string& text) {
    size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || text.empty() || value <= 0 || value > 1000000)
        return "needs a whole number of levels above 0, not '" + text + "'";
    return "";
}

long PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The content folder when none is given: TARN_CONTENT_DIR, "content" in the working folder, or
// the one of the source tree the executable was built in (build/bin/armada -> content).
std::string DefaultContentFolder() {
    std::string folder = Engine::Assets::ContentFolder();
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return folder;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return folder;
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        const auto candidate = dir / "content";
        if (std::filesystem::is_regular_file(candidate / "build.json", ec)) return candidate.string();
    }
    return folder;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// The window of a scripted run: shown, or hidden with a still of frame --frames (default 120).
Engine::WindowRunOptions ScriptedWindow(const std::string& title, double step, const std::string& screenshot, int frames,
                                        std::function<bool()> beforeFrame) {
    Engine::WindowRunOptions run;
    run.window.title = title;
    run.fixedStep = step;
    if (!screenshot.empty()) {
        run.frames = frames > 0 ? frames : 120;
        run.screenshot = screenshot;
        run.window.hidden = true;
    }
    run.beforeFrame = std::move(beforeFrame);
    return run;
}

// Plays a loaded demo runner: headless for its game seconds (its progress lines and a summary),
// in a window with --show, or as a still after --frames frames with --screenshot.
template <class Runner>
int PlayDemo(Engine::Application& app, Runner& run, const std::string& demo, double step, bool show,
             const std::string& screenshot, int frames) {
    if (!run.Load()) {
        std::fprintf(stderr, "armada: demo %s: %s\n", demo.c_str(), run.failure().c_str());
        return 2;
    }
    int rc = 0;
    if (show || !screenshot.empty()) {
        rc = Engine::Window::Run(app, ScriptedWindow("Armada (" + demo + " demo)", step, screenshot, frames,
                                                     [&run] { return run.BeforeFrame(); }));
    } else {
        run.RunHeadless();
    }
    const std::string summary = run.Summary();
    std::fputs(run.Lines().c_str(), stdout);
    std::fputs(summary.c_str(), stdout);
    std::printf("summary hash %llu\n", static_cast<unsigned long long>(AutoPlayer::Hash(summary)));
    app.Quit();
    return rc;
}

// One of the agents' demo scenes. The hunters demo presses its keys and ends its level on the
// clock only without a window: with --show the keys are the viewer's.
int RunDemo(Engine::Application& app, const std::string& demo, double seconds, uint32_t seed, bool show,
            const std::string& screenshot, int frames) {
    if (demo == "hunters") {
        HuntersDemoOptions options;
        options.seconds = seconds;
        options.seed = seed;
        options.scripted = !show;
        HuntersDemo run(app, options);
        return PlayDemo(app, run, demo, options.step, show, screenshot, frames);
    }
    GatherersDemoOptions options;
    options.scene = *GatherersDemo::SceneOf(demo);
    options.seconds = seconds;
    options.seed = seed;
    GatherersDemo run(app, options);
    return PlayDemo(app, run, demo, options.step, show, screenshot, frames);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"armada: the merge-army game"};
    int frames = 0;
    std::string contentDir = DefaultContentFolder();
    std::string checkDir;
    std::string dataDir;
    std::string screenshot;
    bool window = false, headless = false;
    std::string autoplayText;
    uint32_t seed = 1;
    double maxLevelSeconds = 600;
    bool show = false;
    bool trace = false;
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
    auto* autoplayOpt = cli.add_option("--autoplay", autoplayText, "Let the scripted player play N levels (headless unless --show) and print a table")
                            ->check(CLI::Validator(PositiveWhole, "N", "levels"));
    std::string demo;
    double demoSeconds = 60;
    auto* demoOpt = cli.add_option("--demo", demo, "Run an agents' demo scene, gatherers, beasts or hunters (headless unless --show) and print its progress")
                        ->check(CLI::IsMember({"gatherers", "beasts", "hunters"}))
                        ->excludes(autoplayOpt);
    cli.add_option("--seconds", demoSeconds, "Game seconds of the --demo (default 60)")->check(CLI::PositiveNumber)->needs(demoOpt);
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random generator for --autoplay or --demo (default 1)");
    cli.add_option("--max-level-seconds", maxLevelSeconds, "Game seconds a level may take under --autoplay before it counts as a timeout (default 600)")
        ->check(CLI::PositiveNumber)
        ->needs(autoplayOpt);
    auto* showFlag = cli.add_flag("--show", show, "Show the --autoplay session or the --demo in a window");
    cli.add_flag("--trace", trace, "Print every action of the --autoplay player")->needs(autoplayOpt);
    CLI11_PARSE(cli, argc, argv);
    const bool autoplay = autoplayOpt->count() > 0;
    const bool demoRun = demoOpt->count() > 0;
    for (const auto* opt : {seedOpt, showFlag}) {
        if (opt->count() > 0 && !autoplay && !demoRun) {
            std::fprintf(stderr, "%s needs --autoplay or --demo\n", opt->get_name().c_str());
            return 2;
        }
    }
    if (typesOpt->count() > 0) return ListTypes(typeFilter);

    if (checkOpt->count() > 0) return CheckContent(checkDir.empty() ? contentDir : checkDir);

    Engine::Assets::SetContentFolder(contentDir);
    // A scripted session never touches a person's save unless it is pointed at one.
    std::optional<Engine::TemporaryDataFolder> scratch;
    if (!dataDir.empty()) {
        Engine::Storage::SetDataFolder(dataDir);
    } else if (autoplay || demoRun) {
        scratch.emplace();
    }
    Engine::Application app;
    try {
        // A damaged save file stops the game here, before anything could overwrite it.
        Engine::Storage::Open();
    } catch (const Engine::Error& e) {
        std::fprintf(stderr, "armada: %s\n", e.what());
        return 2;
    }
    Engine::Services::Console();  // the console's log view starts with the first line
    // Built navigation meshes outlive the process, so a level's first frame loads its mesh.
    Engine::NavigationWorld::Get().SetBakeFolder((Engine::Storage::DataFolder() / "NavigationBakes").string());
    if (Engine::Scenes::BuildCount() == 0) {
        std::fprintf(stderr, "armada: the content folder %s has no scenes in build.json\n", contentDir.c_str());
        return 2;
    }
    if (demoRun) return RunDemo(app, demo, demoSeconds, seed, show, screenshot, frames);
    if (autoplay) Engine::Random::Seed(seed);
    Engine::Scenes::Load(0);

    if (autoplay) {
        AutoPlayOptions options;
        options.levels = std::stoi(autoplayText);
        options.seed = seed;
        options.maxLevelSeconds = maxLevelSeconds;
        options.trace = trace;
        AutoPlayer player(app, options);
        const auto started = std::chrono::steady_clock::now();
        int rc = 0;
        const bool still = !screenshot.empty();
        if (show || still) {
            rc = Engine::Window::Run(app, ScriptedWindow("Armada (autoplay)", options.step, screenshot, frames,
                                                         [&player] { return player.BeforeFrame(); }));
        } else {
            player.RunHeadless();
        }
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const std::string table = player.Table();
        std::fputs(table.c_str(), stdout);
        std::printf("table hash %llu\n", static_cast<unsigned long long>(AutoPlayer::Hash(table)));
        std::printf("game time %.1f s, real time %.2f s, %.0fx; %.3f s real per level; peak memory %ld KiB\n",
                    player.gameSeconds(), real, real > 0 ? player.gameSeconds() / real : 0.0,
                    player.rows().empty() ? 0.0 : real / double(player.rows().size()), PeakMemoryKiB());
        app.Quit();
        if (!player.failure().empty()) {
            std::fprintf(stderr, "armada: autoplay stopped: %s\n", player.failure().c_str());
            return 3;
        }
        if (still && rc == 0) {
            std::printf("Wrote %s after %d frames.\n", screenshot.c_str(), frames > 0 ? frames : 120);
            return 0;
        }
        if (!player.Finished()) {
            std::fprintf(stderr, "armada: autoplay stopped: the window was closed after %zu of %d levels\n",
                         player.rows().size(), options.levels);
            return 3;
        }
        return rc;
    }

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
