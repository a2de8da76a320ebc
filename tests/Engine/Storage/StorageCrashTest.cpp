#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <random>
#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/TemporaryDataFolder.h"

using namespace Engine;

namespace {

// Writes the counter one past the stored value, forever, and acknowledges each returned Save
// through the pipe. Runs in the forked child: no test macros, leaves with _exit only.
[[noreturn]] void CountForever(int ackFd) {
    try {
        int32_t value = SaveStore::Load("counter", 0);
        for (;;) {
            ++value;
            SaveStore::Save("counter", value);
            // The last rows written by the previous children are rewritten too, so pages move and
            // checkpoints happen while the kills land.
            SaveStore::Save("history" + std::to_string(value % 64), std::vector<int32_t>(value % 200, value));
            if (write(ackFd, &value, sizeof value) != sizeof value) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

bool ReadAck(int fd, int32_t& value) {
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&value);
    while (got < sizeof value) {
        ssize_t n = read(fd, bytes + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += size_t(n);
    }
    return true;
}

std::string IntegrityCheck() {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open(Storage::FilePath().c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

TEST(StorageCrashTest, AcknowledgedWritesSurviveFiftyKills) {
    Application app;  // the storage file belongs to the running application
    TemporaryDataFolder folder;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> acksBeforeKill(1, 24);
    int32_t lastAcknowledged = 0;

    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // A connection must never cross a fork; the child opens its own.
        Storage::Close();
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            CountForever(pipeFds[1]);
        }
        close(pipeFds[1]);

        const int wanted = acksBeforeKill(random);
        int read = 0;
        int32_t value = 0;
        while (read < wanted && ReadAck(pipeFds[0], value)) {
            ++read;
            ASSERT_EQ(value, lastAcknowledged + 1) << "acknowledgements skip or repeat";
            lastAcknowledged = value;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped on its own with status " << status;
        ASSERT_EQ(read, wanted);
        // Acknowledgements still in the pipe were sent before the kill; they count too.
        while (ReadAck(pipeFds[0], value)) {
            ASSERT_EQ(value, lastAcknowledged + 1);
            lastAcknowledged = value;
        }
        close(pipeFds[0]);

        ASSERT_EQ(IntegrityCheck(), "ok");
        int32_t stored = SaveStore::Load("counter", 0);
        // At most one Save can have committed without being acknowledged.
        ASSERT_GE(stored, lastAcknowledged);
        ASSERT_LE(stored, lastAcknowledged + 1);
        lastAcknowledged = stored;
    }
    EXPECT_GE(lastAcknowledged, 50);
}

}  // namespace
