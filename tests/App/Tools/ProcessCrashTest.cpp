// The game process itself killed with SIGKILL right after each disk sync of the scripted player's
// three-level session. A preloaded library (tests/Support/SyncKillShim.c) wraps SQLite's file
// layer in the child: one run counts the syncs, then for each chosen sync n a fresh data folder,
// a run killed right after sync n, the stores reopened here and checked, and one more level
// played from what was left, which must end normally and add up too. Every sync is a kill point:
// a sweep takes a few seconds. Two sweeps: one session (seed 1) killed right after each sync, one
// with a lost level (seed 7) killed right before each sync, once the writes it makes durable
// were made.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "App/Tools/StoredProgress.h"
#include "Engine/Storage/Storage.h"
#include "Game/Support/GameFixture.h"
#include "Support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 3;

struct Child {
    int exitCode = -1;   // when it exited
    int signal = 0;      // when a signal ended it
    std::string out;
    std::string err;
};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One row of the table the executable prints: "play level template result bought merges boats
// coins_start coins_end seconds".
struct TableRow {
    int level = 0;
    std::string result;
    int64_t coinsStart = 0, coinsEnd = 0;
};

std::vector<TableRow> ParseTable(const std::string& out) {
    std::vector<TableRow> rows;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        int play = 0, templateIndex = 0, bought = 0, merges = 0, boats = 0;
        TableRow row;
        if (words >> play >> row.level >> templateIndex >> row.result >> bought >> merges >> boats >> row.coinsStart >>
            row.coinsEnd)
            rows.push_back(row);
    }
    return rows;
}

struct Sweep {
    const char* name;
    uint32_t seed;
    bool beforeSync;
};

// Named in test output by its case.
void PrintTo(const Sweep& sweep, std::ostream* os) { *os << sweep.name; }

class ProcessCrashTest : public GameTests::GameTest, public ::testing::WithParamInterface<Sweep> {
protected:
    // Runs the executable on `folder` with the shim preloaded; `killAt` 0 lets it run to its end.
    Child Run(const fs::path& folder, int levels, uint64_t killAt) {
        Engine::Storage::Close();  // the child's writes must not meet an open connection here
        const fs::path out = scratch.path() / "out.txt", err = scratch.path() / "err.txt";
        std::vector<std::string> args = {TARN_ARMADA, "--autoplay", std::to_string(levels), "--seed", std::to_string(GetParam().seed),
                                          "--headless", "--quiet", "--content", TARN_SOURCE_DIR "/content",
                                          "--data-dir", folder.string()};
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("LD_PRELOAD=", 0) == 0 || entry.rfind("TARN_KILL_AT_SYNC=", 0) == 0 ||
                entry.rfind("TARN_SYNC_COUNT_FILE=", 0) == 0 || entry.rfind("TARN_KILL_BEFORE_SYNC=", 0) == 0 || entry.rfind("ASAN_OPTIONS=", 0) == 0)
                continue;
            env.push_back(entry);
        }
        env.push_back(std::string("LD_PRELOAD=") + TARN_SYNC_KILL_SHIM);
        env.push_back("TARN_KILL_AT_SYNC=" + std::to_string(killAt));
        env.push_back(std::string("TARN_KILL_BEFORE_SYNC=") + (GetParam().beforeSync ? "1" : "0"));
        env.push_back("TARN_SYNC_COUNT_FILE=" + (scratch.path() / "syncs.txt").string());
        // Under AddressSanitizer the shim comes before its runtime in the list of libraries; a
        // killed child leaves its blocks behind.
        const char* asan = std::getenv("ASAN_OPTIONS");
        env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                      "verify_asan_link_order=0:detect_leaks=0");

        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        Child child;
        if (spawned != 0) {
            child.err = std::string("cannot start the executable: ") + std::strerror(spawned);
            return child;
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status)) child.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) child.signal = WTERMSIG(status);
        child.out = Slurp(out);
        child.err = Slurp(err);
        return child;
    }

    uint64_t SyncsCounted() {
        uint64_t count = 0;
        std::ifstream(scratch.path() / "syncs.txt") >> count;
        return count;
    }

    // A first launch, but with the navigation meshes that the first run baked.
    void FreshFolder(const fs::path& folder) {
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename() != "NavigationBakes") fs::remove_all(entry.path());
    }

    // A new launch of the game on the data folder, as this test sees it.
    AppTests::StoredProgress Reopen(const std::vector<int64_t>& loseSums) {
        Restart();
        return AppTests::ReadStoredProgress(loseSums);
    }

    TestSupport::TempDir scratch;
};

TEST_P(ProcessCrashTest, AKillAtAnySyncLeavesWholeActionsAndAPlayableSave) {
    const fs::path folder = data.Path();

    // The whole session once: how many syncs it makes, and the lose money it pays.
    FreshFolder(folder);
    const Child whole = Run(folder, kLevels, 0);
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    const uint64_t syncs = SyncsCounted();
    ASSERT_GT(syncs, uint64_t(kLevels)) << "the shim saw no syncs: is SQLite linked statically?";
    const std::vector<TableRow> table = ParseTable(whole.out);
    ASSERT_EQ(table.size(), size_t(kLevels)) << whole.out;
    int lostLevels = 0;
    for (const TableRow& row : table) lostLevels += row.result == "lost";
    const AppTests::StoredProgress end = Reopen({});
    for (const std::string& violation : end.violations) ADD_FAILURE() << "after the whole session: " << violation;
    ASSERT_EQ(end.passed, kLevels - lostLevels);
    EXPECT_EQ(end.owed, 0);
    // A kill may come before or after a lose's payment: with one lost level both sums fit; with
    // more the split is not known here, and any lose money of 0 or more fits.
    std::vector<int64_t> loseSums{0};
    if (lostLevels == 1) loseSums.push_back(end.loseMoney);
    if (lostLevels > 1) loseSums.clear();

    int killed = 0, owedSeen = 0, violations = 0;
    AppTests::StoredProgress reached;  // at the previous kill point
    reached.money = AppTests::ShippedEconomy::kStartMoney;
    for (uint64_t n = 1; n <= syncs; ++n) {
        SCOPED_TRACE(std::string("killed ") + (GetParam().beforeSync ? "before" : "after") + " sync " +
                     std::to_string(n) + " of " + std::to_string(syncs));
        FreshFolder(folder);
        const Child cut = Run(folder, kLevels, n);
        ASSERT_EQ(cut.signal, SIGKILL) << "exit " << cut.exitCode << ": " << cut.err;
        ++killed;
        const AppTests::StoredProgress before = Reopen(loseSums);
        for (const std::string& violation : before.violations) ADD_FAILURE() << violation;
        violations += int(before.violations.size());
        if (!before.violations.empty()) continue;
        owedSeen += before.owed > 0;
        // A later kill leaves at least the progress of an earlier one: nothing saved goes back.
        EXPECT_GE(before.passed, reached.passed);
        EXPECT_GE(before.meleeBought, reached.meleeBought);
        EXPECT_GE(before.rangeBought, reached.rangeBought);
        EXPECT_GE(before.money + before.owed + before.spent, reached.money + reached.owed + reached.spent)
            << "coins earned went down";
        reached = before;

        // One more level from what the kill left: it starts by paying a reward still owed, and
        // ends normally with the progress adding up.
        const Child next = Run(folder, 1, 0);
        ASSERT_EQ(next.exitCode, 0) << next.err << next.out;
        const std::vector<TableRow> rows = ParseTable(next.out);
        ASSERT_EQ(rows.size(), 1u) << next.out;
        EXPECT_EQ(rows[0].level, before.passed + 1);
        EXPECT_EQ(rows[0].coinsStart, before.money + before.owed);
        const AppTests::StoredProgress after = Reopen({});
        for (const std::string& violation : after.violations) ADD_FAILURE() << "one level later: " << violation;
        violations += int(after.violations.size());
        EXPECT_EQ(after.owed, 0);
        EXPECT_EQ(after.passed, before.passed + (rows[0].result == "won" ? 1 : 0));
        EXPECT_GE(after.meleeBought, before.meleeBought);
        EXPECT_GE(after.rangeBought, before.rangeBought);
        if (rows[0].result == "won") {
            EXPECT_EQ(after.loseMoney, before.loseMoney) << "a won level pays its reward and no lose money";
        }
        if (HasFatalFailure()) break;
    }
    std::printf("%s: %llu syncs in the session (%d lost levels); %d kill points tried, %d with a reward owed; %d violations\n",
                GetParam().name, static_cast<unsigned long long>(syncs), lostLevels, killed, owedSeen, violations);
    EXPECT_EQ(violations, 0);
    EXPECT_GT(owedSeen, 0) << "no kill point fell between a win and its claim";
}

INSTANTIATE_TEST_SUITE_P(Sweeps, ProcessCrashTest,
                         ::testing::Values(Sweep{"AfterEachSync", 1, false}, Sweep{"BeforeEachSyncWithALoss", 7, true}),
                         [](const ::testing::TestParamInfo<Sweep>& info) { return std::string(info.param.name); });

}  // namespace
