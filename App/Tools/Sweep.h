#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct AutoPlayRow;

// A seeded sweep: the scripted player plays the same number of levels for every seed of a range,
// each seed in a process of its own (the executable again, with its own temporary data folder),
// a few at a time. Every worker writes one JSON line per play; the sweep gathers them, in seed
// order, into runs.jsonl of the output folder.
struct SweepOptions {
    uint32_t firstSeed = 1;
    uint32_t lastSeed = 1;
    int levels = 1;          // levels every seed has to pass
    int maxAttempts = 20;    // a seed stops once one level was lost this often in a row
    int jobs = 1;            // workers at a time
    std::filesystem::path out = "sweep";
    std::string executable = "/proc/self/exe";
    std::vector<std::string> workerArguments;  // passed on to every worker (e.g. --content DIR)
    double maxLevelSeconds = 600;
};

struct SweepOutcome {
    int seeds = 0;
    int seedsDone = 0;        // seeds whose lines are in runs.jsonl
    int plays = 0;            // lines in runs.jsonl
    int reruns = 0;           // workers killed by a signal and started once more
    double seconds = 0;       // wall time
    std::vector<std::string> problems;  // one sentence per seed that did not finish
    bool ok() const { return problems.empty(); }
};

// Runs the sweep. `progress`, when given, receives the progress bar (redrawn in place on a
// terminal, one line per finished seed otherwise) and the problems as they happen.
SweepOutcome RunSweep(const SweepOptions& options, std::FILE* progress);

// "A..B" (A <= B) or a single seed "A"; nothing for anything else.
std::optional<std::pair<uint32_t, uint32_t>> ParseSeedRange(const std::string& text);

// The argument vector of one worker, program name first.
std::vector<std::string> WorkerArguments(const SweepOptions& options, uint32_t seed, const std::filesystem::path& runsFile,
                                         const std::filesystem::path& dataFolder);

// The sweep line of one play: {"seed":..,"play":..,...} without a line break.
std::string RunLine(uint32_t seed, const AutoPlayRow& row);

// The progress bar: seeds done of all, plays per second and the time left, `width` columns of bar.
std::string ProgressLine(int seedsDone, int seeds, int plays, double seconds, int width = 30);

// The environment variable that makes the first worker of one seed kill itself with SIGKILL
// before it plays, so that tests can watch the sweep take a lost worker back.
inline constexpr const char* kSweepKillSeedVariable = "ARMADA_SWEEP_KILL_SEED";
// Set by the sweep in that worker's environment; the executable checks it.
inline constexpr const char* kWorkerKillVariable = "ARMADA_WORKER_KILL_SELF";
