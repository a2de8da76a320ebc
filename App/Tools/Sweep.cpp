/*
 * Runs one child process for each seed and gathers the JSON lines those processes leave behind.
 * RunSweep works from a single thread: it keeps up to `jobs` workers alive through WorkerArguments
 * and Spawn, polls them without blocking, and reads a finished worker's file into the slot of its
 * seed. Once no worker is left, the slots are written out in seed order, so the result does not
 * depend on which worker ended first. RunLine is the worker's end of the same path, making the
 * lines that the sweep later copies unchanged. A worker killed by a signal gets one more start
 * with a fresh data folder.
 */
#include "App/Tools/Sweep.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "App/Tools/AutoPlayer.h"

// POSIX leaves the declaration of this variable to the program; Spawn reads it to build the
// environment of a worker.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be opened reads as empty text, so a worker that died before
// writing its runs file simply contributes no lines.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Rounds to whole seconds before splitting, so 59.6 becomes "1:00" and not "0:60"; 3725 gives
// "1:02:05". The dashes stand for an unknown time, which ProgressLine asks for with -1.
std::string Clock(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return "--:--";
    const long s = std::lround(seconds);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

// The last lines of a worker's log, for the report of a worker that failed.
std::string Tail(const std::string& text, size_t lines) {
    // Line breaks at the end are dropped first, or they would count as lines. With "a\nb\nc\n" and
    // 2 lines, the scan goes back from "c", meets its second break after "a" and returns "b\nc". A
    // shorter text comes back whole.
    size_t end = text.size();
    while (end > 0 && text[end - 1] == '\n') --end;
    size_t start = end;
    for (size_t n = 0; start > 0 && n < lines; ) {
        --start;
        if (text[start] == '\n' && ++n == lines) {
            ++start;
            break;
        }
    }
    return text.substr(start, end - start);
}

// One process and the files that belong to it. The data folder is temporary and is removed once
// the process is gone; the runs and log files lie in the sweep's own "workers" folder under names
// made from the seed.
struct Worker {
    uint32_t seed = 0;
    pid_t pid = -1;
    int attempt = 0;  // 0 the first start, 1 the rerun
    fs::path dataFolder, runsFile, logFile;
};

// Starts the executable with an argument vector (no shell between), its output in `log`.
pid_t Spawn(const std::vector<std::string>& arguments, const fs::path& log, bool killSelf, std::string& why) {
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // The own environment, less the test hooks, plus the worker's own hook when asked.
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        // Both hooks are stripped from what the worker inherits, so one set for the sweep itself
        // cannot reach every worker; the line after the loop gives it back to the one chosen.
        if (entry.rfind(std::string(kSweepKillSeedVariable) + "=", 0) == 0) continue;
        if (entry.rfind(std::string(kWorkerKillVariable) + "=", 0) == 0) continue;
        env.push_back(entry);
    }
    if (killSelf) env.push_back(std::string(kWorkerKillVariable) + "=1");
    // The pointers are taken only after the last push_back to `env`, because a growing vector
    // moves its strings and would leave earlier pointers dangling.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added: stdout must already be the log when stderr is
    // made a copy of it. Sharing one open file also keeps the two streams from overwriting each
    // other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number instead of setting errno, so the text has to come from
    // `rc`.
    if (rc != 0) {
        why = "cannot start " + arguments[0] + ": " + std::strerror(rc);
        return -1;
    }
    return pid;
}

fs::path MakeTemporaryFolder() {
    // mkdtemp replaces the six X in place and makes the folder, so the edited string is the
    // result. An empty path tells the caller that it failed and errno holds the reason.
    std::string pattern = (fs::temp_directory_path() / "armada-sweep-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

bool IsTerminal(std::FILE* f) { return f && isatty(fileno(f)); }

}  // namespace

std::optional<std::pair<uint32_t, uint32_t>> ParseSeedRange(const std::string& text) {
    auto number = [](const std::string& part, uint32_t& out) {
        // Ten digits are enough for 4294967295 and always fit an unsigned long long, so stoull
        // cannot throw after the digit check; the comparison below then refuses values above 32
        // bits.
        if (part.empty() || part.size() > 10) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
        const unsigned long long v = std::stoull(part);
        if (v > 0xffffffffull) return false;
        out = uint32_t(v);
        return true;
    };
    uint32_t a = 0, b = 0;
    const size_t dots = text.find("..");
    if (dots == std::string::npos) {
        if (!number(text, a)) return std::nullopt;
        return std::make_pair(a, a);
    }
    // "3..7" splits into "3" and "7". "1...5" leaves ".5" as the second part and is refused by the
    // digit check, as are an empty end and a falling range such as "7..3".
    if (!number(text.substr(0, dots), a) || !number(text.substr(dots + 2), b) || b < a) return std::nullopt;
    return std::make_pair(a, b);
}

std::vector<std::string> WorkerArguments(const SweepOptions& options, uint32_t seed, const fs::path& runsFile,
                                         const fs::path& dataFolder) {
    // The play limit leaves room for each level to use up its attempts: 10 levels with 20 attempts
    // give 200 plays. The extra arguments come last.
    std::vector<std::string> args = {options.executable,
                                     "--autoplay",
                                     std::to_string(options.levels * options.maxAttempts),
                                     "--levels",
                                     std::to_string(options.levels),
                                     "--max-attempts",
                                     std::to_string(options.maxAttempts),
                                     "--seed",
                                     std::to_string(seed),
                                     "--runs",
                                     runsFile.string(),
                                     "--data-dir",
                                     dataFolder.string(),
                                     "--max-level-seconds",
                                     std::to_string(options.maxLevelSeconds),
                                     "--quiet"};
    args.insert(args.end(), options.workerArguments.begin(), options.workerArguments.end());
    return args;
}

std::string RunLine(uint32_t seed, const AutoPlayRow& r) {
    char line[512];
    // The result text goes in unescaped, so it must hold no quote or backslash for the line to
    // stay valid JSON.
    std::snprintf(line, sizeof line,
                  "{\"seed\":%u,\"play\":%d,\"level\":%d,\"template\":%d,\"result\":\"%s\",\"attempt\":%d,"
                  "\"bought\":%d,\"bought_melee\":%d,\"bought_range\":%d,\"merges\":%d,\"boats\":%d,"
                  "\"coins_before\":%lld,\"coins_after\":%lld,\"cheapest_unit\":%lld,\"seconds\":%.2f,"
                  "\"enemies_killed\":%d}",
                  seed, r.play, r.level, r.templateIndex, r.result.c_str(), r.attempt, r.bought(), r.boughtMelee,
                  r.boughtRange, r.merges, r.boatsLaunched, (long long)r.coinsStart, (long long)r.coinsEnd,
                  (long long)r.cheapestUnit, r.seconds, r.enemiesKilled);
    return line;
}

std::string ProgressLine(int seedsDone, int seeds, int plays, double seconds, int width) {
    const double share = seeds > 0 ? double(seedsDone) / seeds : 1.0;
    // Rounded down, so the bar fills up only when the last seed is done: 3 of 4 seeds at width 30
    // give 22 marks and 8 dots. With no seeds at all the share counts as 1.
    const int filled = int(std::floor(share * width));
    std::string bar(size_t(filled), '#');
    bar.append(size_t(width - filled), '.');
    const double rate = seconds > 0 ? plays / seconds : 0;
    // Assumes the remaining seeds take the average time so far: 60 s for 3 of 4 seeds leaves 20 s.
    // Before the first seed is done there is no average, and -1 shows as dashes.
    const double left = seedsDone > 0 ? seconds / seedsDone * (seeds - seedsDone) : -1;
    char text[160];
    std::snprintf(text, sizeof text, "[%s] %d/%d seeds, %.1f levels/s, %s left", bar.c_str(), seedsDone, seeds, rate,
                  Clock(left).c_str());
    return text;
}

SweepOutcome RunSweep(const SweepOptions& options, std::FILE* progress) {
    SweepOutcome outcome;
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    outcome.seeds = int(options.lastSeed - options.firstSeed) + 1;

    std::error_code ec;
    fs::create_directories(options.out, ec);
    const fs::path parts = options.out / "workers";
    fs::create_directories(parts, ec);
    if (ec) {
        outcome.problems.push_back("cannot make the folder " + parts.string() + ": " + ec.message());
        return outcome;
    }

    std::optional<uint32_t> killSeed;
    if (const char* k = std::getenv(kSweepKillSeedVariable); k && *k)
        if (auto r = ParseSeedRange(k)) killSeed = r->first;

    const bool terminal = IsTerminal(progress);
    // One slot per seed, found by its distance from the first: in a sweep from 5, seed 7 owns slot
    // 2.
    std::vector<std::vector<std::string>> lines(size_t(outcome.seeds));
    std::vector<Worker> running;
    // Wider than a seed on purpose: after seed 4294967295 a 32-bit counter would wrap to 0 and the
    // loop would start over.
    uint64_t next = options.firstSeed;
    int done = 0;
    auto draw = [&](bool finished) {
        if (!progress) return;
        const std::string line = ProgressLine(done, outcome.seeds, outcome.plays, elapsed());
        if (terminal)
            std::fprintf(progress, "\r%s\033[K%s", line.c_str(), finished ? "\n" : "");
        else
            std::fprintf(progress, "%s\n", line.c_str());
        std::fflush(progress);
    };
    auto report = [&](const std::string& text) {
        if (progress) {
            std::fprintf(progress, "%s%s\n", terminal ? "\r\033[K" : "", text.c_str());
            std::fflush(progress);
        }
    };

    // Either puts the worker into `running` or records the problem and counts the seed as done, so
    // a failed start still moves the progress bar on.
    auto start = [&](Worker w) -> bool {
        w.dataFolder = MakeTemporaryFolder();
        const std::string name = "seed-" + std::to_string(w.seed);
        w.runsFile = parts / (name + ".jsonl");
        w.logFile = parts / (name + ".log");
        // Lines left by an earlier sweep or by a killed first attempt must not be taken for this
        // worker's.
        fs::remove(w.runsFile, ec);
        std::string why;
        if (w.dataFolder.empty()) {
            why = std::string("cannot make a temporary data folder: ") + std::strerror(errno);
        } else {
            w.pid = Spawn(WorkerArguments(options, w.seed, w.runsFile, w.dataFolder), w.logFile,
                          w.attempt == 0 && killSeed && *killSeed == w.seed, why);
        }
        if (w.pid < 0) {
            outcome.problems.push_back("seed " + std::to_string(w.seed) + ": " + why);
            report("sweep: " + outcome.problems.back());
            if (!w.dataFolder.empty()) fs::remove_all(w.dataFolder, ec);
            ++done;
            return false;
        }
        running.push_back(std::move(w));
        return true;
    };

    // With fewer than one job no worker would start and the loop below would never end.
    const int jobs = std::max(1, options.jobs);
    draw(false);
    double lastDraw = 0;
    while (next <= options.lastSeed || !running.empty()) {
        while (next <= options.lastSeed && int(running.size()) < jobs) {
            Worker w;
            w.seed = uint32_t(next++);
            start(std::move(w));
        }
        bool reaped = false;
        // `i` moves on only past a worker that is still running; erasing one brings the next to
        // the same index. A rerun is appended and so polled in the same pass.
        for (size_t i = 0; i < running.size();) {
            int status = 0;
            const pid_t r = waitpid(running[i].pid, &status, WNOHANG);
            if (r == 0 || (r < 0 && errno == EINTR)) {
                ++i;
                continue;
            }
            reaped = true;
            Worker w = std::move(running[i]);
            running.erase(running.begin() + long(i));
            fs::remove_all(w.dataFolder, ec);
            const std::string seedName = "seed " + std::to_string(w.seed);
            if (r > 0 && WIFSIGNALED(status)) {
                const int sig = WTERMSIG(status);
                // The killed worker's lines are not read, since its rerun plays the seed from the
                // start, and `done` stays as it is because the seed is not settled yet.
                if (w.attempt == 0) {
                    ++outcome.reruns;
                    report("sweep: " + seedName + ": the worker was killed by signal " + std::to_string(sig) + " (" +
                           strsignal(sig) + "); running it once more");
                    Worker again;
                    again.seed = w.seed;
                    again.attempt = 1;
                    start(std::move(again));
                    continue;
                }
                outcome.problems.push_back(seedName + ": the worker was killed by signal " + std::to_string(sig) + " (" +
                                           strsignal(sig) + ") again; the seed is left out");
                report("sweep: " + outcome.problems.back());
                ++done;
                continue;
            }
            const int code = r > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::vector<std::string>& mine = lines[w.seed - options.firstSeed];
            std::istringstream text(Slurp(w.runsFile));
            for (std::string line; std::getline(text, line);)
                if (!line.empty()) mine.push_back(line);
            if (code == 0) {
                fs::remove(w.logFile, ec);
                ++outcome.seedsDone;
            } else {
                // An autoplay session that stopped (status 3) still wrote its plays, the last
                // one a timeout: they stay in the results, and the reason is reported.
                std::string why = Tail(Slurp(w.logFile), 3);
                outcome.problems.push_back(seedName + ": the worker " +
                                           (code < 0 ? std::string("could not be waited for") : "ended with status " + std::to_string(code)) +
                                           (why.empty() ? "" : ": " + why) + " (log: " + w.logFile.string() + ")");
                report("sweep: " + outcome.problems.back());
                if (!mine.empty()) ++outcome.seedsDone;
            }
            fs::remove(w.runsFile, ec);
            outcome.plays += int(mine.size());
            ++done;
        }
        // On a terminal the bar is redrawn about twice a second even when nothing ended, so the
        // time left keeps moving. Elsewhere a line is written only after a worker ended.
        if (reaped || elapsed() - lastDraw > 0.5) {
            lastDraw = elapsed();
            if (terminal || reaped) draw(false);
        }
        // Keeps the polling from using a whole core. A pass that reaped a worker skips the wait
        // and fills the free place at once.
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    // runs.jsonl in seed order, replaced whole.
    const fs::path file = options.out / "runs.jsonl";
    // The lines go to a second file in the same folder, which then takes the final name in one
    // step, so a reader does not meet a half-written runs.jsonl.
    const fs::path temporary = options.out / "runs.jsonl.part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const auto& seedLines : lines)
            for (const auto& line : seedLines) out << line << '\n';
        out.flush();
        if (!out) outcome.problems.push_back("cannot write " + temporary.string());
    }
    fs::rename(temporary, file, ec);
    if (ec) outcome.problems.push_back("cannot write " + file.string() + ": " + ec.message());
    // Logs kept for failed workers hold the folder in place; it goes away only when nothing is
    // left in it.
    if (fs::is_empty(parts, ec)) fs::remove(parts, ec);
    outcome.seconds = elapsed();
    if (progress) {
        if (terminal) draw(true);
        std::fprintf(progress, "sweep: %d of %d seeds, %d plays in %.1f s (%.2f plays/s), %d rerun%s; %s\n", outcome.seedsDone,
                     outcome.seeds, outcome.plays, outcome.seconds, outcome.seconds > 0 ? outcome.plays / outcome.seconds : 0.0,
                     outcome.reruns, outcome.reruns == 1 ? "" : "s", file.c_str());
        std::fflush(progress);
    }
    return outcome;
}
