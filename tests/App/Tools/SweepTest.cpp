// The seeded sweep: worker processes of the real executable, their lines gathered in seed order,
// and a worker that dies taken back once.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "App/Tools/AutoPlayer.h"
#include "App/Tools/Sweep.h"
#include "Support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Gives the lines without their newlines and skips empty ones. A file that cannot be opened gives
// an empty list too, so a caller cannot tell a missing file from an empty one.
std::vector<std::string> LinesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A sweep over seeds 1 to `last`, so `last` is also the number of seeds. The executable and the
// content folder come from build-time macros; `TARN_SOURCE_DIR "/content"` joins two string
// literals, so the macro must expand to a quoted string.
SweepOptions Small(const fs::path& out, uint32_t last, int levels, int jobs) {
    SweepOptions o;
    o.firstSeed = 1;
    o.lastSeed = last;
    o.levels = levels;
    o.jobs = jobs;
    o.out = out;
    o.executable = TARN_ARMADA;
    o.workerArguments = {"--content", TARN_SOURCE_DIR "/content"};
    return o;
}

// Where the sweep reports to, read back after it ran.
struct Progress {
    // Must stay declared before `file`: members are initialised in order, and opening the file
    // needs the folder's path. On destruction the file is closed first, then the folder goes.
    TestSupport::TempDir dir;
    std::FILE* file = std::fopen((dir.path() / "progress.txt").c_str(), "w+");
    ~Progress() {
        if (file) std::fclose(file);
    }
    std::string Text() {
        // `Slurp` reads through a second handle, so text still in the stdio buffer would be
        // missing without the flush.
        std::fflush(file);
        return Slurp(dir.path() / "progress.txt");
    }
};

TEST(SweepTest, SeedRangesAreReadStrictly) {
    struct Case {
        const char* text;
        bool ok;
        uint32_t a, b;
    } cases[] = {
        {"1..200", true, 1, 200}, {"7", true, 7, 7},   {"0..0", true, 0, 0},       {"5..4", false, 0, 0},
        {"1..", false, 0, 0},     {"..3", false, 0, 0}, {"-1..3", false, 0, 0},    {"1..2..3", false, 0, 0},
        {"a..b", false, 0, 0},    {"", false, 0, 0},    {"4294967296", false, 0, 0}, {"1 ..2", false, 0, 0},
    };
    // A single number is a range of one seed: "7" gives 7..7. 4294967296 is 2^32, one more than a
    // uint32_t holds, and must be refused rather than wrap to 0. For refused texts `a` and `b` are
    // not compared.
    for (const Case& c : cases) {
        auto r = ParseSeedRange(c.text);
        EXPECT_EQ(r.has_value(), c.ok) << c.text;
        if (r && c.ok) EXPECT_EQ(*r, std::make_pair(c.a, c.b)) << c.text;
    }
}

TEST(SweepTest, TheProgressBarShowsSeedsRateAndTimeLeft) {
    // With no seed done there is nothing to estimate from, hence the dashes.
    EXPECT_EQ(ProgressLine(0, 4, 0, 0, 8), "[........] 0/4 seeds, 0.0 levels/s, --:-- left");
    // One seed of four fills 8 * 1/4 = 2 cells; 10 levels in 5 s are 2.0 a second; 5 s per
    // finished seed times the 3 left gives 0:15.
    EXPECT_EQ(ProgressLine(1, 4, 10, 5, 8), "[##......] 1/4 seeds, 2.0 levels/s, 0:15 left");
    EXPECT_EQ(ProgressLine(4, 4, 40, 3725, 8), "[########] 4/4 seeds, 0.0 levels/s, 0:00 left");
    // 1800 s for one seed with two left is 3600 s, which brings in the hours field.
    EXPECT_EQ(ProgressLine(1, 3, 2, 1800, 6), "[##....] 1/3 seeds, 0.0 levels/s, 1:00:00 left");
}

// Each worker is the executable with a vector of words: a folder with a space or a quote stays one
// argument, and nothing is read by a shell.
TEST(SweepTest, WorkersGetTheirSeedFilesAndTheFolderAsSingleArguments) {
    SweepOptions o = Small("out", 3, 4, 1);
    o.workerArguments = {"--content", "/tmp/a folder/it's here"};
    auto args = WorkerArguments(o, 3, "/tmp/x y/seed-3.jsonl", "/tmp/d; rm -rf ~");
    // The word that follows a flag. A flag that is absent or last gives "<missing>", so the
    // comparison fails with a readable message instead of reading past the end.
    auto after = [&](const std::string& flag) {
        auto it = std::find(args.begin(), args.end(), flag);
        return it != args.end() && it + 1 != args.end() ? *(it + 1) : std::string("<missing>");
    };
    EXPECT_EQ(args.front(), TARN_ARMADA);
    EXPECT_EQ(after("--seed"), "3");
    EXPECT_EQ(after("--levels"), "4");
    EXPECT_EQ(after("--runs"), "/tmp/x y/seed-3.jsonl");
    EXPECT_EQ(after("--data-dir"), "/tmp/d; rm -rf ~");
    EXPECT_EQ(after("--content"), "/tmp/a folder/it's here");
}

TEST(SweepTest, ParallelWorkersWriteWhatTheRunsOneAfterTheOtherWrite) {
    TestSupport::TempDir dir;
    // The three runs one after the other, each in a fresh data folder.
    std::vector<std::string> expected;
    for (int seed = 1; seed <= 3; ++seed) {
        TestSupport::TempDir data;
        const fs::path runs = dir.path() / ("alone-" + std::to_string(seed) + ".jsonl");
        // Unlike the sweep's workers, this command does go through a shell, so the paths are in
        // single quotes.
        const std::string command = std::string("'") + TARN_ARMADA + "' --autoplay 60 --levels 3 --seed " + std::to_string(seed) +
                                    " --runs '" + runs.string() + "' --data-dir '" + data.str() + "' --content '" TARN_SOURCE_DIR
                                    "/content' --quiet >/dev/null 2>&1";
        const int raw = std::system(command.c_str());
        // `std::system` returns a wait status, not an exit code; WEXITSTATUS only means something
        // once WIFEXITED holds.
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
        for (auto& line : LinesOf(runs)) expected.push_back(line);
    }

    Progress progress;
    // Two jobs for three seeds: workers overlap and may finish out of seed order, yet the gathered
    // file must match the runs made one by one.
    const SweepOutcome outcome = RunSweep(Small(dir.path() / "sweep", 3, 3, 2), progress.file);
    EXPECT_TRUE(outcome.ok()) << progress.Text();
    EXPECT_EQ(outcome.seedsDone, 3);
    EXPECT_EQ(outcome.reruns, 0);
    std::vector<std::string> got = LinesOf(dir.path() / "sweep" / "runs.jsonl");
    EXPECT_EQ(outcome.plays, int(got.size()));
    // Seed order already; sorted as well, the sets are equal.
    EXPECT_EQ(got, expected);
    // If only the first comparison fails, the lines are right and just their order is wrong.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
    ASSERT_GE(got.size(), 9u);  // three levels passed per seed, retries included
    for (int seed = 1; seed <= 3; ++seed) {
        int passed = 0;
        // The match must be at position 0, and the comma after the number keeps seed 1 from
        // matching seed 10.
        for (const auto& line : got)
            if (line.find("{\"seed\":" + std::to_string(seed) + ",") == 0 && line.find("\"result\":\"won\"") != std::string::npos) ++passed;
        EXPECT_EQ(passed, 3) << "seed " << seed;
    }
    const std::string shown = progress.Text();
    EXPECT_NE(shown.find("3/3 seeds"), std::string::npos) << shown;
    // The workers' temporary folders and part files are gone.
    EXPECT_FALSE(fs::exists(dir.path() / "sweep" / "workers")) << shown;
}

TEST(SweepTest, AKilledWorkerIsReportedAndItsSeedRunOnceMore) {
    TestSupport::TempDir dir;
    Progress clean;
    // The undisturbed run comes before the kill variable is set, and serves as the reference for
    // the final comparison.
    ASSERT_TRUE(RunSweep(Small(dir.path() / "clean", 2, 1, 2), clean.file).ok()) << clean.Text();

    ::setenv(kSweepKillSeedVariable, "2", 1);
    Progress progress;
    const SweepOutcome outcome = RunSweep(Small(dir.path() / "killed", 2, 1, 2), progress.file);
    ::unsetenv(kSweepKillSeedVariable);
    const std::string shown = progress.Text();
    EXPECT_TRUE(outcome.ok()) << shown;
    EXPECT_EQ(outcome.reruns, 1);
    // Counts seeds, not worker starts: the rerun of seed 2 does not make it 3.
    EXPECT_EQ(outcome.seedsDone, 2);
    EXPECT_NE(shown.find("seed 2: the worker was killed by signal 9"), std::string::npos) << shown;
    EXPECT_NE(shown.find("running it once more"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("seed 1: the worker was killed"), std::string::npos) << shown;
    // Whatever the killed worker had written must leave no trace: no line lost, none doubled.
    EXPECT_EQ(LinesOf(dir.path() / "killed" / "runs.jsonl"), LinesOf(dir.path() / "clean" / "runs.jsonl"));
}

// A worker that cannot start at all is a problem of its seed, not a crash or a silent gap.
TEST(SweepTest, AWorkerThatCannotStartIsNamed) {
    TestSupport::TempDir dir;
    SweepOptions o = Small(dir.path() / "out", 1, 1, 1);
    o.executable = (dir.path() / "no-such-program").string();
    Progress progress;
    const SweepOutcome outcome = RunSweep(o, progress.file);
    // ASSERT rather than EXPECT, because the next line indexes the first problem.
    ASSERT_EQ(outcome.problems.size(), 1u) << progress.Text();
    EXPECT_NE(outcome.problems[0].find("seed 1: cannot start"), std::string::npos) << outcome.problems[0];
    EXPECT_EQ(outcome.seedsDone, 0);
    EXPECT_TRUE(LinesOf(dir.path() / "out" / "runs.jsonl").empty());
}

}  // namespace
