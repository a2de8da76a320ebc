// The scripted player's three-level session on the shipped content, stopped at every commit of
// the storage file: the commit fault hook refuses commit N and every one after it, as a kill just
// before that commit reached the disk would. The stores are then reopened and the progress must
// add up: every player action is either wholly saved or not at all.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/Tools/AutoPlayer.h"
#include "App/Tools/LoseMoneyWatch.h"
#include "App/Tools/StoredProgress.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Scene.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/StorageDatabase.h"
#include "Engine/Storage/StorageError.h"
#include "Game/Match/GameController.h"
#include "Game/Support/GameFixture.h"
#include "Tarn/Databases/GameProgressionDatabase.h"

using namespace Engine;

namespace {

constexpr int kLevels = 3;

class ProgressCrashTest : public GameTests::GameTest {
protected:
    ProgressCrashTest() {
        Assets::UnloadAll();
        Assets::SetContentFolder(TARN_SOURCE_DIR "/content");
        Scenes::ReloadBuildList();
    }
    ~ProgressCrashTest() override {
        StorageDatabase::FailCommitsFrom(0);
        app.reset();
        Assets::SetContentFolder("");
    }

    // A first launch: no storage file.
    void FreshStore() {
        StorageDatabase::FailCommitsFrom(0);
        Assets::KeepForNextApplication();
        app.reset();
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) std::filesystem::remove_all(entry.path());
        app = std::make_unique<Application>();
    }

    // Plays from the boot scene until the session ends or commit `killAt` was refused. True when
    // the kill came.
    bool PlayUntilKilled(uint64_t killAt) { return Play(killAt, true, kLevels); }

    // Plays `levels` levels with commit `failFrom` and all later ones refused; with `stop` the
    // session ends at the first refused commit (a kill), else it plays on (a full disk).
    bool Play(uint64_t failFrom, bool stop, int levels) {
        StorageDatabase::FailCommitsFrom(failFrom);
        app->AddHook(FrameHook::EndOfFrame, [this] { WatchLoseMoney(); });
        const auto killed = [failFrom, stop] { return stop && failFrom != 0 && StorageDatabase::CommitCount() >= failFrom; };
        try {
            Scenes::Load(0);
            AutoPlayOptions options;
            options.levels = levels;
            options.seed = 1;
            options.maxLevelSeconds = 120;
            AutoPlayer player(*app, options);
            if (!stop) {
                sessionOk = player.RunHeadless();
                sessionFailure = player.failure();
                sessionRows = player.rows().size();
                return false;
            }
            while (!killed() && player.BeforeFrame() && !app->IsQuitting()) app->Tick(options.step);
            if (!killed()) {
                EXPECT_TRUE(player.Finished()) << player.failure() << "\n" << player.Table();
            }
        } catch (const StorageError& error) {
            // A refused commit may stop the frame it happened in; the process would be gone anyway.
            EXPECT_TRUE(killed()) << error.what();
        }
        return killed();
    }

    // Lose money is random; it is known from the lost level's controller and, once paid, saved
    // in the lose's own commit.
    void WatchLoseMoney() {
        if (auto lost = loseWatch.Poll()) losses.push_back(*lost);
    }

    // The "kill": the application goes with every later commit refused; then the file is opened
    // again by a new launch and read as it is.
    AppTests::StoredProgress Reopen() {
        Restart();
        StorageDatabase::FailCommitsFrom(0);
        std::vector<int64_t> loseSums{0};
        for (int lose : losses) loseSums.push_back(loseSums.back() + lose);
        return AppTests::ReadStoredProgress(loseSums);
    }

    AppTests::LoseMoneyWatch loseWatch;
    bool sessionOk = false;
    std::string sessionFailure;
    size_t sessionRows = 0;
    std::vector<int> losses;
};

// Every commit of the session is a kill point, until a session ends without reaching its point.
TEST_F(ProgressCrashTest, EveryKillPointLeavesWholeActions) {
    int points = 0, owedSeen = 0;
    for (uint64_t killAt = 1;; ++killAt) {
        SCOPED_TRACE("kill at commit " + std::to_string(killAt));
        FreshStore();
        losses.clear();
        loseWatch.Reset();
        HaldenScripts::GameController::ClearStatics();
        const bool killed = PlayUntilKilled(killAt);
        if (!killed) break;
        ++points;
        const AppTests::StoredProgress r = Reopen();
        for (const std::string& violation : r.violations) ADD_FAILURE() << violation;
        if (!r.violations.empty()) continue;

        // A reward won but not claimed is paid by the next launch.
        if (r.owed > 0) {
            ++owedSeen;
            Scenes::Load(0);
            app->TickFrames(3);
            EXPECT_FALSE(SaveStore::KeyExists(Tarn::Databases::GameProgressionDatabase::RewardOwedKey));
            EXPECT_EQ(Preferences::GetInt64("Money", 0), r.money + r.owed);
        }
        if (HasFailure()) break;
    }
    std::printf("%d kill points, %d of them with a reward owed\n", points, owedSeen);
    // Three levels of purchases, merges and wins make far more commits than this.
    EXPECT_GT(points, 20);
    EXPECT_GT(owedSeen, 0);
}

// A disk that fills up during play: every save from then on fails. The game stays playable to
// the end of the session (no hang on the win screen), the scripted player reports the failure,
// what was saved before is whole, and once there is room again the next launch saves normally.
TEST_F(ProgressCrashTest, AFullDiskKeepsTheGameGoingReportsTheFailureAndLosesNothingSaved) {
    for (uint64_t fullFrom : {uint64_t(1), uint64_t(9), uint64_t(20)}) {
        SCOPED_TRACE("disk full from commit " + std::to_string(fullFrom));
        FreshStore();
        losses.clear();
        loseWatch.Reset();
        HaldenScripts::GameController::ClearStatics();
        Play(fullFrom, false, kLevels);
        EXPECT_FALSE(sessionOk);
        EXPECT_EQ(sessionRows, size_t(kLevels));
        EXPECT_NE(sessionFailure.find("progress could not be saved: "), std::string::npos) << sessionFailure;
        const AppTests::StoredProgress before = Reopen();
        for (const std::string& violation : before.violations) ADD_FAILURE() << violation;

        // Space again: the next session plays and saves, from where the store was.
        Restart();
        HaldenScripts::GameController::ClearStatics();
        loseWatch.Reset();
        Play(0, false, 1);
        EXPECT_TRUE(sessionOk) << sessionFailure;
        const AppTests::StoredProgress after = Reopen();
        for (const std::string& violation : after.violations) ADD_FAILURE() << violation;
        EXPECT_GE(after.passed, before.passed);
    }
}

// Another process holds the write lock for the whole session: no save can even begin. The
// player's actions happen all the same (units are bought and merged, boats sail, levels end),
// the failure is reported, and the store is as it was.
TEST_F(ProgressCrashTest, AWriteLockHeldElsewhereLosesTheSavesButNotTheGame) {
    FreshStore();
    Storage::Open();
    Storage::SetLockTimeout(20);
    struct Restore {
        ~Restore() { Storage::SetLockTimeout(StorageDatabase::DefaultLockTimeoutMs); }
    } restore;
    Storage::Close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Storage::FilePath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Play(0, false, 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(sessionOk);
    EXPECT_EQ(sessionRows, 2u);
    EXPECT_EQ(sessionFailure.find("level"), std::string::npos) << sessionFailure;  // no timeout
    EXPECT_NE(sessionFailure.find("locked"), std::string::npos) << sessionFailure;
    const AppTests::StoredProgress r = Reopen();
    for (const std::string& violation : r.violations) ADD_FAILURE() << violation;
    EXPECT_EQ(r.passed, 0);
    EXPECT_FALSE(SaveStore::KeyExists("idBots0"));
}

}  // namespace
