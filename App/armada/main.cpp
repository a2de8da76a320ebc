// armada: the game. In a desktop window when there is a display (or with --window), headless
// otherwise; --screenshot renders frames offscreen and writes the last one; --check-content
// validates the content folder; --autoplay lets the scripted player play levels; --demo runs one
// of the agents' demo scenes. Usage errors exit with status 2, as does a start scene that cannot
// be read (after showing why in a window).
#include <signal.h>
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <optional>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Core/TypeInfo.h"
#include "Engine/Engine.h"
#include "Engine/Log/Log.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Rendering/RenderSystem.h"
#include "Engine/Rendering/Window.h"
#include "Engine/Services/Services.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/StorageError.h"
#include "Engine/Storage/TemporaryDataFolder.h"
#include "App/Demos/GatherersDemo.h"
#include "App/Demos/HuntersDemo.h"
#include "App/Tools/AutoPlayer.h"
#include "App/Tools/Gallery.h"
#include "App/Tools/HotReload.h"
#include "App/Tools/NavigationBakes.h"
#include "App/Tools/Report.h"
#include "App/Tools/Sweep.h"
#include "App/Tools/TypeCatalogue.h"

#ifndef TARN_VERSION
// Used when the build defines neither macro, so that the file still compiles; --version then
// prints "armada unknown (commit unknown)".
#define TARN_VERSION "unknown"
#endif
#ifndef TARN_COMMIT
#define TARN_COMMIT "unknown"
#endif

namespace {

constexpr int kUsageError = 2;
// --quiet: no status lines on stdout, only warnings and errors of the log on stderr.
bool quiet = false;

// The attribute lets the compiler check the arguments against the format, as it does for printf.
// Results such as tables, listings and hashes are printed directly instead, so --quiet does not
// hide them.
__attribute__((format(printf, 1, 2))) void Status(const char* format, ...) {
    if (quiet) return;
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
}

int CheckContent(const std::string& folder) {
    auto problems = Engine::ContentLoader::Check(folder);
    // Problems go to stderr without passing through Status, so --quiet still shows them; only the
    // good news is dropped.
    for (auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (problems.empty()) {
        Status("Content in %s: no problems.\n", folder.c_str());
        return 0;
    }
    std::fprintf(stderr, "Content in %s: %zu problem%s.\n", folder.c_str(), problems.size(), problems.size() == 1 ? "" : "s");
    return 1;
}

// The registered content types whose name contains `filter`, with their fields, kinds, defaults
// and descriptions: the reference for whoever writes content files.
int ListTypes(const std::string& filter) {
    const std::string listing = TypeCatalogue::List(filter);
    std::fputs(listing.c_str(), stdout);
    // Stdout stays empty when nothing matches, so output piped elsewhere holds no message; the
    // reason goes to stderr and the status is 1.
    if (listing.empty()) std::fprintf(stderr, "No registered type matches '%s'.\n", filter.c_str());
    return listing.empty() ? 1 : 0;
}

// Whole numbers from 1 to `most` only: "0", "-3", "2.5" and "many" are refused with one message
// that says what is wanted in the words a person would use.
CLI::Validator WholeNumber(const std::string& what, long most) {
    // `what` and `most` are captured by copy because the validator outlives this call. stol
    // reports how many characters it used, and anything less than the whole text is refused: "2.5"
    // stops after 1 of 3.
    auto check = [what, most](const std::string& text) -> std::string {
        size_t used = 0;
        long value = 0;
        try {
            value = std::stol(text, &used);
        } catch (const std::exception&) {
            // Text without a number and numbers too large for a long both throw; setting `used` to
            // 0 sends them to the same message as "2.5".
            used = 0;
        }
        if (used != text.size() || text.empty() || value <= 0)
            return "needs a whole number of " + what + " above 0, not '" + text + "'";
        if (value > most) return "needs at most " + std::to_string(most) + " " + what + ", not '" + text + "'";
        // CLI11 reads an empty string as accepted and any other as the error text.
        return "";
    };
    return CLI::Validator(check, "N", what);
}

// A finite number above zero ("90", "2.5"), refused otherwise with one message.
CLI::Validator PositiveSeconds() {
    auto check = [](const std::string& text) -> std::string {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // strtod also reads "inf" and "nan", and turns "1e999" into infinity, hence the test for a
        // finite value. The end pointer catches trailing text such as "90s".
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0)
            return "needs a number of seconds above 0, not '" + text + "'";
        return "";
    };
    return CLI::Validator(check, "SECONDS", "seconds");
}

// --log-file: every log line of the chosen levels goes to the file, flushed line by line.
class LogFile {
public:
    // Takes over the open file and closes it at the end. The sink holds `this`, which is why
    // copying is deleted: a copy would close the same file and remove the same sink a second time.
    LogFile(std::FILE* file, Engine::LogLevel lowest) : _file(file) {
        _sink = Engine::Log::AddSink([this, lowest](const Engine::LogEntry& entry) {
            // Relies on the log levels being ordered from Info up to Error, as does the std::max
            // in main.
            if (entry.level < lowest) return;
            std::fprintf(_file, "[%s] %s\n", Engine::Log::LevelName(entry.level), entry.message.c_str());
            std::fflush(_file);
        });
    }
    ~LogFile() {
        // The sink goes first; a line logged after fclose would otherwise be written to a closed
        // file.
        Engine::Log::RemoveSink(_sink);
        std::fclose(_file);
    }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

private:
    std::FILE* _file;
    int _sink = 0;
};

// Any other name means Info. The option's own check lets just "info", "warning" and "error"
// through, so the fallback stands for "info".
Engine::LogLevel LevelNamed(const std::string& name) {
    if (name == "error") return Engine::LogLevel::Error;
    if (name == "warning") return Engine::LogLevel::Warning;
    return Engine::LogLevel::Info;
}

long PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux counts this field in KiB; other systems may use another unit.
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
    // Climbs from the executable's folder: for /src/build/bin/armada it tries
    // /src/build/bin/content, then /src/build/content, then /src/content. The root itself is not
    // tried.
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        const auto candidate = dir / "content";
        // Asking for build.json keeps an unrelated folder that happens to be called "content" from
        // being taken.
        if (std::filesystem::is_regular_file(candidate / "build.json", ec)) return candidate.string();
    }
    // Nothing was found, so the first choice is returned although it is no folder; whoever uses it
    // reports the missing content.
    return folder;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset. No connection is tried, so this tells that
    // a display is configured, not that a window will open.
    return (x && *x) || (w && *w);
}

// "WxH" with both at least 64 and at most 8192 pixels.
CLI::Validator WindowSize() {
    auto check = [](const std::string& text) -> std::string {
        int w = 0, h = 0;
        char tail = 0;
        // `tail` catches text after the size: "540x960" fills two values and passes, "540x960px"
        // fills three and is refused, "540" fills one.
        if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
            return "needs WIDTHxHEIGHT in pixels, each from 64 to 8192, not '" + text + "'";
        return "";
    };
    return CLI::Validator(check, "WxH", "window size");
}

// Keeps a shown scripted run at `speed` times real time: each frame of `step` game seconds
// waits until its share of real time has passed. A run that falls behind (a slow frame, a
// scene load) starts counting again instead of rushing to catch up.
std::function<bool()> Paced(std::function<bool()> beforeFrame, double step, double speed) {
    using Clock = std::chrono::steady_clock;
    // Held by a shared pointer because a std::function may be copied, and all copies have to
    // follow one timetable. The zero time marks a run that has not started.
    auto due = std::make_shared<Clock::time_point>();
    return [beforeFrame = std::move(beforeFrame), step, speed, due] {
        // With a step of 1/60 s, speed 2 gives a period of about 8.3 ms. The command line keeps
        // the speed at 0.05 or more, so the division is sound.
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step / speed));
        const auto now = Clock::now();
        // A frame up to 250 ms late does not sleep, and since the due time moves on by just one
        // period, the next frames make up the delay. Beyond that the timetable restarts from now.
        if (*due == Clock::time_point{} || now - *due > std::chrono::milliseconds(250)) *due = now;
        else if (*due > now) std::this_thread::sleep_until(*due);
        *due += period;
        return beforeFrame();
    };
}

// The window of a scripted run: shown at `speed` times real time, or hidden with a still of
// frame --frames (default 120), made as fast as it can be.
Engine::WindowRunOptions ScriptedWindow(const std::string& title, double step, const std::string& screenshot, int frames,
                                        std::function<bool()> beforeFrame, double speed, Engine::Vec2 size) {
    Engine::WindowRunOptions run;
    run.window.title = title;
    run.window.width = int(size.x);
    run.window.height = int(size.y);
    run.fixedStep = step;
    if (!screenshot.empty()) {
        // Zero means that --frames was not given, since its check refuses 0.
        run.frames = frames > 0 ? frames : 120;
        run.screenshot = screenshot;
        run.window.hidden = true;
        run.beforeFrame = std::move(beforeFrame);
    } else {
        // Only a shown run is paced; a hidden one gets the bare callback above. The frame count is
        // not used here.
        run.beforeFrame = Paced(std::move(beforeFrame), step, speed);
    }
    return run;
}

// Plays a loaded demo runner: headless for its game seconds (its progress lines and a summary),
// in a window with --show, or as a still after --frames frames with --screenshot.
template <class Runner>
int PlayDemo(Engine::Application& app, Runner& run, const std::string& demo, double step, bool show,
             const std::string& screenshot, int frames, double speed, Engine::Vec2 size) {
    // Loading comes before the window, so a demo that cannot be loaded ends with a message and
    // status 2 instead of opening an empty window.
    if (!run.Load()) {
        std::fprintf(stderr, "armada: demo %s: %s\n", demo.c_str(), run.failure().c_str());
        return 2;
    }
    int rc = 0;
    if (show || !screenshot.empty()) {
        rc = Engine::Window::Run(app, ScriptedWindow("Armada (" + demo + " demo)", step, screenshot, frames,
                                                     [&run] { return run.BeforeFrame(); }, speed, size));
    } else {
        run.RunHeadless();
    }
    const std::string summary = run.Summary();
    std::fputs(run.Lines().c_str(), stdout);
    std::fputs(summary.c_str(), stdout);
    // Boils the summary down to one number, so two runs can be compared without reading them line
    // by line.
    std::printf("summary hash %llu\n", static_cast<unsigned long long>(AutoPlayer::Hash(summary)));
    // The application quits while the runner still exists, as it is a local of RunDemo.
    app.Quit();
    return rc;
}

// One of the agents' demo scenes. The hunters demo presses its keys and ends its level on the
// clock only without a window: with --show the keys are the viewer's.
int RunDemo(Engine::Application& app, const std::string& demo, double seconds, uint32_t seed, bool show,
            const std::string& screenshot, int frames, double speed, Engine::Vec2 size) {
    if (demo == "hunters") {
        HuntersDemoOptions options;
        options.seconds = seconds;
        options.seed = seed;
        options.scripted = !show;
        HuntersDemo run(app, options);
        return PlayDemo(app, run, demo, options.step, show, screenshot, frames, speed, size);
    }
    GatherersDemoOptions options;
    // The check on --demo lets three names through and "hunters" was handled above, so SceneOf is
    // asked for "gatherers" or "beasts" and its result is used without a test.
    options.scene = *GatherersDemo::SceneOf(demo);
    options.seconds = seconds;
    options.seed = seed;
    GatherersDemo run(app, options);
    return PlayDemo(app, run, demo, options.step, show, screenshot, frames, speed, size);
}

// --report: reads every file (a missing one is an error, a broken line is not), prints the
// table and writes report.json, report.csv and report.html into `out`.
int Report(const std::vector<std::string>& files, const std::string& out) {
    ReportInput input;
    for (const std::string& name : files) {
        std::ifstream in(name, std::ios::binary);
        if (!in) {
            // The first unreadable file ends the report before anything is printed or written, so
            // no report is made from part of the files.
            std::fprintf(stderr, "armada: --report: cannot read '%s': %s\n", name.c_str(), std::strerror(errno));
            return kUsageError;
        }
        std::stringstream text;
        text << in.rdbuf();
        // All files add to one input, and the file name goes along as the source of each line.
        ReadReportLines(text.str(), name, input);
    }
    const DifficultyReport report = Summarise(input);
    std::fputs(ReportTable(report).c_str(), stdout);
    std::error_code ec;
    // An error here is not looked at: if the folder cannot be made, opening the first file in it
    // fails and gives the message.
    std::filesystem::create_directories(out, ec);
    const std::pair<const char*, std::string> outputs[] = {
        {"report.json", ReportJson(report)}, {"report.csv", ReportCsv(report)}, {"report.html", ReportHtml(report)}};
    for (const auto& [name, text] : outputs) {
        const auto path = std::filesystem::path(out) / name;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << text;
        // Written text may still sit in the buffer. Flushing before the test brings a full disk to
        // light here, where the destructor would pass over it in silence.
        file.flush();
        if (!file) {
            std::fprintf(stderr, "armada: --report: cannot write '%s'\n", path.c_str());
            return 1;
        }
        Status("Wrote %s\n", path.c_str());
    }
    return 0;
}

}  // namespace

// The order of the steps matters. Modes that need no running game (report, sweep, type list,
// content check) return first; then the content folder is set, then the data folder, and only then
// is the storage opened and a scene loaded. Moving a step up can make it use a default folder.
int main(int argc, char** argv) {
    CLI::App cli{"armada: the merge-army game"};
    int frames = 0;
    // Worked out before parsing so that it serves as the option's default. CLI11 checks for an
    // existing directory only when --content is given, so this default may name a folder that is
    // not there.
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
    bool watch = false;
    cli.set_version_flag("--version", std::string("armada ") + TARN_VERSION + " (commit " + TARN_COMMIT + ")",
                         "Print the version and the commit it was built from, and exit");
    cli.add_option("--frames", frames, "Frames to run (headless default 600; in a window: until it is closed)")
        ->check(WholeNumber("frames", 100000000));
    cli.add_option("--content", contentDir, "The content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--data-dir", dataDir, "Folder of the saved progress and other per-user files (default: " +
                                              Engine::Storage::DefaultDataFolder().string() + ")");
    // Read before parsing, so the help text shows the timeout that is really in force without the
    // option.
    int lockTimeoutMs = Engine::Storage::LockTimeout();
    cli.add_option("--lock-timeout", lockTimeoutMs,
                   "Milliseconds a save waits while another copy of the game holds the storage file's write lock, "
                   "before it fails and the game says so (default " + std::to_string(lockTimeoutMs) + ")")
        ->check(WholeNumber("milliseconds", 600000));
    // The folder may be left out, in which case `checkDir` stays empty while the option's count
    // still tells that the check was asked for. --list-types below works the same way.
    auto* checkOpt = cli.add_option("--check-content", checkDir, "Check every file of a content folder (default: --content) and exit")
                         ->expected(0, 1);
    bool rebake = false;
    cli.add_flag("--rebake-navigation", rebake,
                 "Bake every level's navigation mesh into the content folder's NavigationBakes/ (replacing the bakes there) and exit");
    cli.add_option("--screenshot", screenshot, "Render --frames frames (default 120) offscreen and write the last one as a PNG");
    auto* windowFlag = cli.add_flag("--window", window, "Play in a desktop window (the default when there is a display)");
    cli.add_flag("--headless", headless, "Run without a window")->excludes(windowFlag);
    std::string typeFilter;
    auto* typesOpt = cli.add_option("--list-types", typeFilter, "List the content types (those whose name contains the text) with their fields, kinds, defaults and descriptions, and exit")
                         ->expected(0, 1);
    auto* autoplayOpt = cli.add_option("--autoplay", autoplayText, "Let the scripted player play N levels (headless unless --show) and print a table")
                            ->check(WholeNumber("levels", 1000000));
    std::string demo;
    double demoSeconds = 60;
    auto* demoOpt = cli.add_option("--demo", demo, "Run an agents' demo scene, gatherers, beasts or hunters (headless unless --show) and print its progress")
                        ->check(CLI::IsMember({"gatherers", "beasts", "hunters"}))
                        ->excludes(autoplayOpt);
    cli.add_option("--seconds", demoSeconds, "Game seconds of the --demo (default 60)")->check(PositiveSeconds())->needs(demoOpt);
    // No `needs` here: CLI11 would demand every option named, while this one goes with either of
    // two. The pairing is checked by hand after parsing, as it is for --show, --levels and --out.
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random generator for --autoplay or --demo (default 1)");
    cli.add_option("--max-level-seconds", maxLevelSeconds, "Game seconds a level may take under --autoplay or --sweep before it counts as a timeout (default 600)")
        ->check(PositiveSeconds());
    auto* showFlag = cli.add_flag("--show", show, "Show the --autoplay session or the --demo in a window, at real speed");
    double speed = 1;
    cli.add_option("--speed", speed, "Game seconds per real second of a --show run (default 1)")
                         ->check(CLI::Range(0.05, 100.0))
                         ->needs(showFlag);
    std::string sizeText = "540x960";
    cli.add_option("--size", sizeText, "Window size in pixels, WIDTHxHEIGHT (default 540x960)")->check(WindowSize());
    std::string galleryDir;
    auto* galleryOpt = cli.add_option("--gallery", galleryDir, "Play offscreen and write the standard pictures of the game into this folder, then exit")
                           ->excludes(autoplayOpt)
                           ->excludes(demoOpt);
    cli.add_flag("--trace", trace, "Print every action of the --autoplay player")->needs(autoplayOpt);
    cli.add_flag("--watch", watch, "Read the content again whenever a file under the content folder changes (F5 in the window does it once)")
        ->excludes(autoplayOpt)
        ->excludes(demoOpt)
        ->excludes(galleryOpt);
    bool sweep = false;
    std::string seedsText;
    int passLevels = 0;
    int maxAttempts = 20;
    // hardware_concurrency may return 0 when it cannot tell, and a sweep needs at least one
    // worker.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::string outDir;
    std::vector<std::string> reportFiles;
    std::string runsFile;
    auto* sweepFlag = cli.add_flag("--sweep", sweep, "Let the scripted player pass --levels levels for every seed of --seeds, each seed in a process of its own, and write DIR/runs.jsonl")
                          ->excludes(autoplayOpt)
                          ->excludes(demoOpt)
                          ->excludes(galleryOpt);
    auto* seedsOpt = cli.add_option("--seeds", seedsText, "Seeds of the --sweep: A..B or one seed")->needs(sweepFlag);
    auto* levelsOpt = cli.add_option("--levels", passLevels, "Levels to pass under --sweep, or under --autoplay (which then stops once they are passed)")
                          ->check(WholeNumber("levels", 100000));
    cli.add_option("--max-attempts", maxAttempts, "Under --sweep or --autoplay with --levels: stop a seed once it lost one level this often in a row (default 20)")
        ->check(WholeNumber("attempts", 100000))
        ->needs(levelsOpt);
    cli.add_option("--jobs,-j", jobs, "Workers at a time under --sweep (default: the number of cores)")->check(WholeNumber("jobs", 4096))->needs(sweepFlag);
    auto* outOpt = cli.add_option("--out", outDir, "Folder of the --sweep's runs.jsonl (default ./sweep) or of the --report's files (default .)");
    // One or more files; the -1 means no upper limit.
    auto* reportOpt = cli.add_option("--report", reportFiles, "Read sweep lines or analytics.jsonl files, print the difficulty per level and write report.json, report.csv and report.html")
                          ->expected(1, -1)
                          ->excludes(sweepFlag)
                          ->excludes(autoplayOpt)
                          ->excludes(demoOpt)
                          ->excludes(galleryOpt);
    cli.add_option("--runs", runsFile, "Under --autoplay: write one JSON line per play to this file (replaced)")->needs(autoplayOpt);
    std::string logFile;
    std::string logLevel = "info";
    cli.add_flag("--quiet,-q", quiet, "No status lines on standard output; only warnings and errors on stderr");
    cli.add_option("--log-file", logFile, "Also write the log to this file (replaced on every run)");
    cli.add_option("--log-level", logLevel, "The lowest level of log lines written to stderr and --log-file: info (default), warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));
    cli.footer("Debug console: press ` (back quote) in the window; the shipped content asks for the entry code 2468\n"
               "(consoleEntryCode in content/Resources/ServicesSettings.json). Type 'help' there for its commands.\n"
               "Exit status: 0 done; 1 content problems, no matching type or no window; 2 a usage error, a damaged save\n"
               "or a start scene that cannot be read; 3 an --autoplay session that stopped.");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and --version end here with 0; every usage error prints CLI11's message and gives 2.
        const int rc = cli.exit(e);
        // CLI11 has a code of its own for each kind of error; all of them become 2 here.
        return rc == 0 ? 0 : kUsageError;
    }
    const Engine::LogLevel lowest = LevelNamed(logLevel);
    // --quiet raises the console to warnings at least, and a stricter --log-level error still
    // holds. The log file below keeps to `lowest`, so it can receive info lines that the console
    // hides.
    Engine::Log::SetConsoleLevel(quiet ? std::max(lowest, Engine::LogLevel::Warning) : lowest);
    // Declared before the application and so destroyed after it, which lets lines logged while the
    // application closes still reach the file.
    std::unique_ptr<LogFile> log;
    if (!logFile.empty()) {
        std::FILE* file = std::fopen(logFile.c_str(), "w");
        if (!file) {
            std::fprintf(stderr, "--log-file: cannot write '%s': %s\n", logFile.c_str(), std::strerror(errno));
            return kUsageError;
        }
        log = std::make_unique<LogFile>(file, lowest);
    }
    const bool autoplay = autoplayOpt->count() > 0;
    const bool demoRun = demoOpt->count() > 0;
    // Without --out a report goes to the current folder, whereas a sweep below falls back to
    // "sweep". That is why the option keeps an empty text instead of one shared default.
    if (reportOpt->count() > 0) return Report(reportFiles, outDir.empty() ? "." : outDir);
    if (outOpt->count() > 0 && !sweep) {
        std::fprintf(stderr, "--out needs --sweep or --report\nRun with --help for more information.\n");
        return kUsageError;
    }
    if (levelsOpt->count() > 0 && !sweep && !autoplay) {
        std::fprintf(stderr, "--levels needs --sweep or --autoplay\nRun with --help for more information.\n");
        return kUsageError;
    }
    if (sweep) {
        const auto range = ParseSeedRange(seedsText);
        // A missing --seeds also fails to parse, as its text is empty; the count tells the two
        // cases apart, so the message quotes the text only when there was one.
        if (seedsOpt->count() == 0 || !range || levelsOpt->count() == 0) {
            std::fprintf(stderr, "--sweep needs --seeds A..B (whole numbers, A <= B) and --levels N%s\nRun with --help for more information.\n",
                         seedsOpt->count() > 0 && !range ? (", not '" + seedsText + "'").c_str() : "");
            return kUsageError;
        }
        SweepOptions options;
        options.firstSeed = range->first;
        options.lastSeed = range->second;
        options.levels = passLevels;
        options.maxAttempts = maxAttempts;
        options.jobs = int(jobs);
        options.out = outDir.empty() ? "sweep" : outDir;
        options.maxLevelSeconds = maxLevelSeconds;
        // Workers would otherwise look for a content folder of their own; this makes them play the
        // one chosen here, named by its full path.
        options.workerArguments = {"--content", std::filesystem::absolute(contentDir).string()};
        // Progress goes to stderr, so stdout stays empty during a sweep. The problems are listed
        // once more after it, together, because the progress output may have scrolled them away.
        const SweepOutcome outcome = RunSweep(options, stderr);
        for (const std::string& p : outcome.problems) std::fprintf(stderr, "armada: sweep: %s\n", p.c_str());
        // Any problem gives 3, even when the other seeds' plays were written to runs.jsonl.
        return outcome.ok() ? 0 : 3;
    }
    // These two options fit either mode, which `needs` cannot express. Under --sweep this point is
    // not reached.
    for (const auto* opt : {seedOpt, showFlag}) {
        if (opt->count() > 0 && !autoplay && !demoRun) {
            std::fprintf(stderr, "%s needs --autoplay or --demo\nRun with --help for more information.\n", opt->get_name().c_str());
            return kUsageError;
        }
    }
    if (typesOpt->count() > 0) return ListTypes(typeFilter);

    if (checkOpt->count() > 0) return CheckContent(checkDir.empty() ? contentDir : checkDir);
    int sizeW = 540, sizeH = 960;
    // The text is either the default or has passed WindowSize, so both numbers are read.
    std::sscanf(sizeText.c_str(), "%dx%d", &sizeW, &sizeH);
    const Engine::Vec2 windowSize{float(sizeW), float(sizeH)};

    // Has to come before the rebake, the gallery and the loading of scenes, which work on the
    // content folder.
    Engine::Assets::SetContentFolder(contentDir);
    if (rebake) {
        std::vector<std::string> written;
        std::string why;
        if (!NavigationBakes::Rebake(written, &why)) {
            std::fprintf(stderr, "armada: rebake: %s\n", why.c_str());
            return 1;
        }
        for (const std::string& file : written) Status("Wrote %s\n", file.c_str());
        return 0;
    }
    if (galleryOpt->count() > 0) {
        GalleryOptions options;
        options.folder = galleryDir;
        options.width = sizeW;
        options.height = sizeH;
        std::string why;
        const auto written = WriteGallery(options, &why);
        for (const std::string& file : written) Status("Wrote %s\n", file.c_str());
        // Fewer files than there are standard pictures means that the gallery is incomplete. The
        // ones that were written are still listed above.
        if (written.size() != GalleryPictures().size()) {
            std::fprintf(stderr, "armada: gallery: %s\n", why.empty() ? "pictures are missing" : why.c_str());
            return 1;
        }
        return 0;
    }
    // A scripted session never touches a person's save unless it is pointed at one.
    std::optional<Engine::TemporaryDataFolder> scratch;
    // The data folder has to be settled before Storage::Open below. A sweep's workers take this
    // branch, as they are given a --data-dir of their own. `scratch` is declared before the
    // application and therefore outlives it.
    if (!dataDir.empty()) {
        Engine::Storage::SetDataFolder(dataDir);
    } else if (autoplay || demoRun) {
        scratch.emplace();
    }
    Engine::Storage::SetLockTimeout(lockTimeoutMs);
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
    // The shipped bakes come first; a level whose geometry changed since is baked into the data folder.
    Engine::NavigationWorld::Get().SetShippedBakeFolder(NavigationBakes::FolderIn(contentDir));
    // Uses the data folder, so it must stay below the lines that choose it; higher up, the bakes
    // of a scripted run would go to the default folder.
    Engine::NavigationWorld::Get().SetBakeFolder((Engine::Storage::DataFolder() / "NavigationBakes").string());
    // The start scene is number 0 of this list, so an empty list leaves nothing to load.
    if (Engine::Scenes::BuildCount() == 0) {
        std::fprintf(stderr, "armada: the content folder %s has no scenes in build.json\n", contentDir.c_str());
        return 2;
    }
    if (demoRun) return RunDemo(app, demo, demoSeconds, seed, show, screenshot, frames, speed, windowSize);
    // Seeded before the first scene loads, so random numbers drawn while loading follow from the
    // seed too. A demo gets the seed through its options instead.
    if (autoplay) Engine::Random::Seed(seed);
    // --headless wins over everything else. A screenshot asks for a window even without a display,
    // but a hidden one.
    const bool useWindow = !headless && (window || !screenshot.empty() || HasDisplay());
    std::string whyNot;
    if (!Engine::Scenes::LoadChecked(0, &whyNot)) {
        // The reason goes to stderr; in a window it is also shown until the window is closed, and
        // under --screenshot the picture shows it. Either way the run failed.
        std::fprintf(stderr, "armada: %s\n", whyNot.c_str());
        if (autoplay || !useWindow) return 2;
        std::string shown = whyNot;
        // The reason starts a sentence on screen, hence the capital. The cast matters because
        // toupper is undefined for negative values, which the bytes of UTF-8 text can be where
        // char is signed.
        if (!shown.empty()) shown[0] = char(std::toupper(static_cast<unsigned char>(shown[0])));
        Engine::RenderSystem::Get().SetNotice("The game cannot start.\n\n" + shown +
                                              "\n\nFix the file (armada --check-content lists every problem) and start again.");
        Engine::WindowRunOptions run;
        run.window.title = "Armada";
        if (!screenshot.empty()) {
            run.frames = frames > 0 ? frames : 5;  // the message box sizes itself in its first frames
            run.screenshot = screenshot;
            run.fixedStep = 1.0 / 60;
            run.window.hidden = true;
        }
        Engine::Window::Run(app, run);
        app.Quit();
        // The window's own result is dropped: showing the message well does not turn the failed
        // start into a success.
        return 2;
    }

    if (autoplay) {
        AutoPlayOptions options;
        // The option's check allowed just 1 to 1000000, so stoi cannot throw here.
        options.levels = std::stoi(autoplayText);
        options.seed = seed;
        options.maxLevelSeconds = maxLevelSeconds;
        options.trace = trace;
        // --max-attempts is passed on together with --levels, without which the command line
        // refuses it.
        if (levelsOpt->count() > 0) {
            options.passLevels = passLevels;
            options.maxAttempts = maxAttempts;
        }
        AutoPlayer player(app, options);
        // The sweep's test hook: a worker that dies before it plays, as a killed one would.
        if (const char* kill = std::getenv(kWorkerKillVariable); kill && *kill == '1') raise(SIGKILL);
        // Taken after the start scene is loaded and the player is made, so the speed printed below
        // leaves that first work out.
        const auto started = std::chrono::steady_clock::now();
        int rc = 0;
        const bool still = !screenshot.empty();
        if (show || still) {
            rc = Engine::Window::Run(app, ScriptedWindow("Armada (autoplay)", options.step, screenshot, frames,
                                                         [&player] { return player.BeforeFrame(); }, speed, windowSize));
        } else {
            player.RunHeadless();
        }
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const std::string table = player.Table();
        std::fputs(table.c_str(), stdout);
        // Written before the failure test further down, so a session that stopped still leaves its
        // plays. The sweep counts on this: it keeps the lines of a worker that ended with status
        // 3.
        if (!runsFile.empty()) {
            std::ofstream runs(runsFile, std::ios::binary | std::ios::trunc);
            for (const AutoPlayRow& row : player.rows()) runs << RunLine(seed, row) << '\n';
            runs.flush();
            if (!runs) {
                std::fprintf(stderr, "armada: --runs: cannot write '%s'\n", runsFile.c_str());
                return 1;
            }
        }
        // Printed even under --quiet, unlike the timings below, which differ from run to run and
        // go through Status.
        std::printf("table hash %llu\n", static_cast<unsigned long long>(AutoPlayer::Hash(table)));
        Status("game time %.1f s, real time %.2f s, %.0fx; %.3f s real per level; peak memory %ld KiB\n",
               player.gameSeconds(), real, real > 0 ? player.gameSeconds() / real : 0.0,
               player.rows().empty() ? 0.0 : real / double(player.rows().size()), PeakMemoryKiB());
        if (const AutoPlayFrameTimes& f = player.frameTimes(); f.frames > 0) {
            Status("frames %d: longest without a scene load %.2f ms (frame %d%s), %d over %.0f ms; "
                   "longest of %d scene loads %.2f ms\n",
                   f.frames, f.longestOther * 1e3, f.longestOtherFrame, f.longestOtherAfterLoad ? ", a level's first" : "",
                   f.slowOthers, AutoPlayFrameTimes::kSlowSeconds * 1e3, f.sceneLoads, f.longestLoad * 1e3);
            // A scene loaded again reuses what its first load parsed and decoded, so the longest of
            // those repeats is the level-to-level cost; first loads carry the one-time work.
            double longestRepeat = 0;
            int repeats = 0;
            // A load counts as a repeat when an earlier entry names the same scene. For loads A 40
            // ms, B 35 ms, A 12 ms and B 9 ms there are 2 repeats and the longest is 12 ms;
            // without repeats both figures stay 0.
            for (size_t i = 0; i < f.loads.size(); ++i) {
                bool seen = false;
                for (size_t j = 0; j < i && !seen; ++j) seen = f.loads[j].scene == f.loads[i].scene;
                if (!seen) continue;
                ++repeats;
                longestRepeat = std::max(longestRepeat, f.loads[i].seconds);
            }
            std::string loads = "scene loads (longest of " + std::to_string(repeats) + " repeated loads ";
            // Holds one entry at a time; snprintf cuts a very long scene name short instead of
            // writing past the end.
            char item[96];
            std::snprintf(item, sizeof item, "%.2f ms):", longestRepeat * 1e3);
            loads += item;
            for (size_t i = 0; i < f.loads.size(); ++i) {
                std::snprintf(item, sizeof item, "%s %s %.2f ms", i == 0 ? "" : ",", f.loads[i].scene.c_str(),
                              f.loads[i].seconds * 1e3);
                loads += item;
            }
            Status("%s\n", loads.c_str());
        }
        app.Quit();
        // Tested ahead of the screenshot and the window's result, so a failed session gives 3
        // whatever else happened.
        if (!player.failure().empty()) {
            std::fprintf(stderr, "armada: autoplay stopped: %s\n", player.failure().c_str());
            return 3;
        }
        // A still ends at its frame count, usually in the middle of a session, so it returns
        // before the test for a finished one.
        if (still && rc == 0) {
            Status("Wrote %s after %d frames.\n", screenshot.c_str(), frames > 0 ? frames : 120);
            return 0;
        }
        // Giving up is told as a status line, not as an error. It follows lost plays, so there is
        // a last row whose level can be named.
        if (player.GaveUp())
            Status("gave up after %d losses in a row of level %d\n", options.maxAttempts, player.rows().back().level);
        // Reached without a failure, an unfinished session means that the window was closed early;
        // this also gives 3, so a script does not take the short table for a full one.
        if (!player.Finished()) {
            std::fprintf(stderr, "armada: autoplay stopped: the window was closed after %zu of %d levels\n",
                         player.rows().size(), options.levels);
            return 3;
        }
        return rc;
    }

    // F5 reads the content again; a broken edit keeps the game and shows why on screen.
    HotReload hotReload(app, HotReloadOptions{.watch = watch});
    if (useWindow) {
        Engine::WindowRunOptions run;
        run.window.title = "Armada";
        run.window.width = sizeW;
        run.window.height = sizeH;
        if (!screenshot.empty()) {
            run.frames = frames > 0 ? frames : 120;
            run.screenshot = screenshot;
            run.fixedStep = 1.0 / 60;
            run.window.hidden = true;
        } else {
            // Zero, when --frames was not given, lets the window run until it is closed; the two
            // scripted defaults do not apply here.
            run.frames = frames;
        }
        int rc = Engine::Window::Run(app, run);
        if (rc == 0 && !screenshot.empty()) Status("Wrote %s after %d frames.\n", screenshot.c_str(), run.frames);
        return rc;
    }

    int count = frames > 0 ? frames : 600;
    // Explains the missing window only to someone who did not ask for a headless run.
    if (!window && !HasDisplay() && !headless)
        Status("No display: running headless (use --window for an offscreen window, --screenshot to see a frame).\n");
    app.TickFrames(count);
    // The scene is looked up after the frames, since the active one may have changed while they
    // ran, and its figures are printed before the application quits.
    auto& scene = app.ActiveScene();
    Status("Ran %d frames headless in scene '%s' (%zu objects).\n", count, scene.name().c_str(), scene.ObjectCount());
    app.Quit();
    return 0;
}
