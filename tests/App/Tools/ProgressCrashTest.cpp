// The scripted player's three-level session on the shipped content, stopped at every commit of
// the storage file: the commit fault hook refuses commit N and every one after it, as a kill just
// before that commit reached the disk would. The stores are then reopened and the progress must
// add up: every player action is either wholly saved or not at all.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/Tools/AutoPlayer.h"
#include "App/Tools/LoseMoneyWatch.h"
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

// What the reopened store says, and the checks it fails.
struct Reopened {
    int32_t money = 0;
    int32_t owed = 0;
    int32_t passed = 0;
    std::vector<std::string> violations;
};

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

    // The prices of one kind, one per purchase: +17 %, rounded to the nearest whole number.
    static std::vector<float> Ladder() {
        std::vector<float> prices{50};
        while (prices.size() < 400) prices.push_back(std::nearbyint(prices.back() * 1.17f));
        return prices;
    }

    // Purchases of one kind that the price implies, or -1 for a price off the ladder.
    static int Purchases(float price) {
        const auto ladder = Ladder();
        for (size_t i = 0; i < ladder.size(); ++i)
            if (ladder[i] == price) return int(i);
        return -1;
    }
    static int PriceSum(int count) {
        const auto ladder = Ladder();
        int sum = 0;
        for (int i = 0; i < count; ++i) sum += int(ladder[size_t(i)]);
        return sum;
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
    Reopened Reopen() {
        Restart();
        StorageDatabase::FailCommitsFrom(0);
        Reopened r;
        auto& v = r.violations;
        int value = 0;
        for (int32_t boat = 0; boat < 3; ++boat) {
            const auto levels = SaveStore::Load<std::vector<int32_t>>("idBots" + std::to_string(boat), {});
            const auto positions = SaveStore::Load<std::vector<Vec3>>("botPos" + std::to_string(boat), {});
            const auto kinds = SaveStore::Load<std::vector<bool>>("botType" + std::to_string(boat), {});
            if (levels.size() != positions.size() || levels.size() != kinds.size())
                v.push_back("boat " + std::to_string(boat) + " has lists of unequal length");
            for (int32_t level : levels) value += 1 << level;
        }
        const float meleePrice = SaveStore::Load<float>("MeleePrice", 50), priceMelee = SaveStore::Load<float>("PriceMelee", 50);
        const float rangePrice = SaveStore::Load<float>("RangePrice", 50), priceRange = SaveStore::Load<float>("PriceRange", 50);
        if (meleePrice != priceMelee) v.push_back("MeleePrice " + std::to_string(meleePrice) + " != PriceMelee " + std::to_string(priceMelee));
        if (rangePrice != priceRange) v.push_back("RangePrice " + std::to_string(rangePrice) + " != PriceRange " + std::to_string(priceRange));
        const int melee = Purchases(meleePrice), range = Purchases(rangePrice);
        if (melee < 0 || range < 0) v.push_back("a price is off the ladder");
        if (value != melee + range)
            v.push_back("the army is worth " + std::to_string(value) + " level-0 units, the prices imply " +
                        std::to_string(melee + range) + " purchases");

        r.money = Preferences::GetInt("Money", 300);
        r.owed = SaveStore::Load<int32_t>(Tarn::Databases::GameProgressionDatabase::RewardOwedKey, 0);
        r.passed = SaveStore::Load<int32_t>("PassedLevels", 0);
        // Winning level n pays 50 + 50 n with the shipped reward settings.
        int rewards = 0;
        for (int n = 1; n <= r.passed; ++n) rewards += 50 + 50 * n;
        // A lose's money counts once the money saved shows it; the test cannot see its commit,
        // so either the paid or the unpaid sum of the losses seen has to fit.
        const int spent = PriceSum(melee) + PriceSum(range);
        const int base = 300 - spent + rewards;
        int loseSum = 0;
        bool fits = r.money + r.owed == base;
        for (int lose : losses) {
            loseSum += lose;
            fits = fits || r.money + r.owed == base + loseSum;
        }
        if (!fits)
            v.push_back("money " + std::to_string(r.money) + " + owed " + std::to_string(r.owed) + " != 300 - " +
                        std::to_string(spent) + " + rewards " + std::to_string(rewards) + " (+ lose money up to " +
                        std::to_string(loseSum) + ")");
        return r;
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
        const Reopened r = Reopen();
        for (const std::string& violation : r.violations) ADD_FAILURE() << violation;
        if (!r.violations.empty()) continue;

        // A reward won but not claimed is paid by the next launch.
        if (r.owed > 0) {
            ++owedSeen;
            Scenes::Load(0);
            app->TickFrames(3);
            EXPECT_FALSE(SaveStore::KeyExists(Tarn::Databases::GameProgressionDatabase::RewardOwedKey));
            EXPECT_EQ(Preferences::GetInt("Money", 0), r.money + r.owed);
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
        const Reopened before = Reopen();
        for (const std::string& violation : before.violations) ADD_FAILURE() << violation;

        // Space again: the next session plays and saves, from where the store was.
        Restart();
        HaldenScripts::GameController::ClearStatics();
        loseWatch.Reset();
        Play(0, false, 1);
        EXPECT_TRUE(sessionOk) << sessionFailure;
        const Reopened after = Reopen();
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
    const Reopened r = Reopen();
    for (const std::string& violation : r.violations) ADD_FAILURE() << violation;
    EXPECT_EQ(r.passed, 0);
    EXPECT_FALSE(SaveStore::KeyExists("idBots0"));
}

}  // namespace
