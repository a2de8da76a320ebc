/*
 * Checks how player progress is kept: money lives in Preferences, level counters and the owed
 * reward in SaveStore, and a GameProgressionDatabase component carries them in memory. The usual
 * path is to add a database, change a value or push a game state, then read both the component and
 * the store. Restart() separates simulated launches, so what a new database shows afterwards came
 * from the stores and not from memory. The first fixture adds components by hand, while
 * ProgressionLaunchTest loads scenes from a temporary content folder, because launch rules depend
 * on which scene brings the database.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Storage/SaveStore.h"
#include "Support/TempDir.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/Level.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;
using Tarn::Core::GameStateMachine;
using Tarn::Databases::GameProgressionDatabase;
using Facade = Tarn::Utilities::CommonGameplayFacade;

namespace {

class GameProgressionDatabaseTest : public TarnTests::TarnStorageTest {
protected:
    // The tests read Money straight after this call without running a frame, so the stored values
    // have to be loaded while the component is being added.
    GameProgressionDatabase* AddDatabase() { return Make("Database").Add<GameProgressionDatabase>(); }
    // Looked up anew on each call, so a test that has gone through Restart() does not hold on to a
    // machine from the launch before.
    GameStateMachine& Machine() { return *Facade::_stateMachine(); }
};

TEST_F(GameProgressionDatabaseTest, AFirstLaunchGrantsAndStoresThreeHundred) {
    // The grant hangs on the missing key, not on an amount of zero: a stored 0 gets no 300, as the
    // Clear() test shows.
    EXPECT_FALSE(Preferences::HasKey("Money"));
    auto* db = AddDatabase();
    EXPECT_EQ(db->Money.Value(), 300);
    // The default of -1 keeps a missing key apart from a stored amount.
    EXPECT_EQ(Preferences::GetInt("Money", -1), 300);

    // Later starts find the key and grant nothing.
    db->Money.SetValue(120);
    Restart();
    auto* again = AddDatabase();
    EXPECT_EQ(again->Money.Value(), 120);
    EXPECT_EQ(Preferences::GetInt("Money", -1), 120);
}

TEST_F(GameProgressionDatabaseTest, AmountsBecomeWholeCoinsHalvesToEvenAndSaturate) {
    // A tie goes to the even neighbour, so 12.5 and 2.5 go down to 12 and 2 while 13.5 goes up to
    // 14. NaN counts as no coins, and amounts beyond 64 bits stop at the nearest end. 16777217 is
    // 2^24 + 1, which a detour through float would turn into 16777216.
    const std::pair<double, int64_t> cases[] = {
        {12.5, 12}, {13.5, 14}, {12.4, 12}, {12.6, 13}, {2.5, 2}, {-0.5, 0}, {-1.5, -2},
        {1e30, INT64_MAX}, {-1e30, INT64_MIN}, {std::nan(""), 0}, {16777217.0, 16777217}};
    for (auto [amount, coins] : cases) EXPECT_EQ(GameProgressionDatabase::Coins(amount), coins) << amount;
    // Plain addition would overflow a signed integer here, which C++ leaves undefined, so the sum
    // has to be bounded before it is formed.
    EXPECT_EQ(GameProgressionDatabase::AddCoins(INT64_MAX - 1, 5), INT64_MAX);
    EXPECT_EQ(GameProgressionDatabase::AddCoins(INT64_MIN + 1, -5), INT64_MIN);
}

// Whole coins are exact past 2^24 (where a float steps by 2) and past the 32-bit range, in memory
// and in the store.
TEST_F(GameProgressionDatabaseTest, LargeMoneyPaysExactlyAndSurvivesARestart) {
    // Held as a float, the first start of 16777217 would become 16777216, and adding 1 would never
    // reach the expected 16777218.
    const int64_t cases[] = {(int64_t(1) << 24) + 1, (int64_t(1) << 31) + 1, int64_t(5'000'000'000'001)};
    for (int64_t start : cases) {
        SCOPED_TRACE(start);
        Restart();
        auto* db = AddDatabase();
        db->Money.SetValue(start);
        db->PayReward(1);
        EXPECT_EQ(db->Money.Value(), start + 1);
        // Read before the restart, so the payment itself must have reached the store, without help
        // from the save on quit.
        EXPECT_EQ(Preferences::GetInt64("Money", -1), start + 1);
        Restart();
        EXPECT_EQ(AddDatabase()->Money.Value(), start + 1);
    }
}

// Saves written while money was a float hold it as a float: it reads as its whole number and
// the next save writes it back as an integer.
TEST_F(GameProgressionDatabaseTest, MoneySavedAsAFloatReadsAsItsWholeNumber) {
    const std::pair<float, int64_t> cases[] = {{450.0f, 450}, {12.5f, 12}, {13.5f, 14}, {16777216.0f, 16777216}};
    for (auto [saved, coins] : cases) {
        SCOPED_TRACE(saved);
        Restart();
        // The store is prepared after Restart(), because quitting saves the money of the previous
        // pass and would replace a value written earlier.
        Preferences::DeleteAll();
        Preferences::SetFloat("Money", saved);
        auto* db = AddDatabase();
        EXPECT_EQ(db->Money.Value(), coins);
        // For 12.5f the database reads 12, pays 2 and must leave the integer 14 in the store.
        db->PayReward(2);
        EXPECT_EQ(Preferences::GetInt("Money", -1), coins + 2);
    }
}

TEST_F(GameProgressionDatabaseTest, AWinCountsAndALossDoesNot) {
    auto* db = AddDatabase();
    Machine().Push<Tarn::Core::RunningState>();
    Machine().Push<Tarn::Core::LoseState>();
    EXPECT_EQ(db->PassedLevels.Value(), 0);
    EXPECT_EQ(db->CompletedLevelsPerSession.Value(), 0);
    // A loss does not even write a zero: the key stays absent.
    EXPECT_FALSE(SaveStore::KeyExists("PassedLevels"));

    Restart();
    db = AddDatabase();
    // The counters are read right after the push, so they follow the state change at once and need
    // no frame.
    Machine().Push<Tarn::Core::WinState>();
    EXPECT_EQ(db->PassedLevels.Value(), 1);
    EXPECT_EQ(db->CompletedLevelsPerSession.Value(), 1);
    EXPECT_EQ(db->Reloads.Value(), 0);

    // Progress survives a restart of the stores.
    db->Money.SetValue(450);
    Restart();
    db = AddDatabase();
    EXPECT_EQ(db->PassedLevels.Value(), 1);
    EXPECT_EQ(db->Money.Value(), 450);
}

// A stored value of the wrong type or out of range is reported and kept: the launch plays on the
// default in memory, and neither a win nor quitting writes over it. Counters stop at the top.
TEST_F(GameProgressionDatabaseTest, DamagedValuesAreKeptAndPlayedWithoutAndCountersSaturate) {
    // Each case damages or fills one stored value through store, plays a win, quits, and then asks
    // kept whether the stored value is still there.
    struct Case {
        const char* name;
        std::function<void()> store;
        int64_t money;       // in memory after the win
        int32_t passed;      // in memory after the win
        std::function<bool()> kept;  // the stored values after quitting
    };
    // Damage to one value must not stop the other: with NaN money the win still stores 1 passed
    // level, and with unreadable passed levels the 300 coins are still granted and stored. A
    // stored -5 plays as 0, so the win makes it 1 in memory while -5 stays in the store. At
    // INT32_MAX the win adds nothing.
    const Case cases[] = {
        {"money saved as a float NaN", [] { Preferences::SetFloat("Money", std::nanf("")); }, 300, 1,
         [] { return std::isnan(Preferences::GetFloat("Money")) && SaveStore::Load<int32_t>("PassedLevels", 0) == 1; }},
        {"money saved as an infinite float", [] { Preferences::SetFloat("Money", INFINITY); }, 300, 1,
         [] { return std::isinf(Preferences::GetFloat("Money")); }},
        {"money saved as a float beyond 64 bits", [] { Preferences::SetFloat("Money", 1e30f); }, 300, 1,
         [] { return Preferences::GetFloat("Money") == 1e30f; }},
        {"money saved as text", [] { Preferences::SetText("Money", "lots"); }, 300, 1,
         [] { return Preferences::GetText("Money") == "lots"; }},
        {"passed levels saved as text", [] { SaveStore::Save("PassedLevels", "two"); }, 300, 1,
         [] { return SaveStore::Load<std::string>("PassedLevels", "") == "two" && Preferences::GetInt("Money") == 300; }},
        {"passed levels saved as a list", [] { SaveStore::Save("PassedLevels", std::vector<Vec3>{{1, 2, 3}}); }, 300, 1,
         [] { return SaveStore::Load<std::vector<Vec3>>("PassedLevels", {}).size() == 1; }},
        {"negative passed levels", [] { SaveStore::Save("PassedLevels", int32_t(-5)); }, 300, 1,
         [] { return SaveStore::Load<int32_t>("PassedLevels", 0) == -5; }},
        {"passed levels at the top", [] { SaveStore::Save("PassedLevels", INT32_MAX); }, 300, INT32_MAX,
         [] { return SaveStore::Load<int32_t>("PassedLevels", 0) == INT32_MAX; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Both values are cleared after the restart, so the save on quit of the previous case
        // cannot leak into this one.
        SaveStore::DeleteKey("PassedLevels");
        Preferences::DeleteAll();
        c.store();
        auto* db = AddDatabase();
        // The win is the moment at which the passed levels would be written, and the restart below
        // is the moment for the money. Both have gone by when kept() reads the store.
        Machine().Push<Tarn::Core::WinState>();
        EXPECT_EQ(db->Money.Value(), c.money);
        EXPECT_EQ(db->PassedLevels.Value(), c.passed);
        Restart();  // quitting saves the money
        EXPECT_TRUE(c.kept());
    }
}

TEST_F(GameProgressionDatabaseTest, TheFirstFrameRecordsTheLevelsSceneNumber) {
    auto* db = AddDatabase();
    Frames(1);
    // Without a level the number stays at its default of 1, which is not stored.
    EXPECT_EQ(db->LastSceneNumber.Value(), 1);
    EXPECT_FALSE(SaveStore::KeyExists("LastSceneNumber"));  // a scene without a level leaves it

    Restart();
    // The level is in place before the database, yet the number still reads 1 until a frame has
    // run: the lookup belongs to the first frame and not to the adding of the component.
    Make("Level").Add<Tarn::Gameplay::Level>()->_sceneNumber = 3;
    db = AddDatabase();
    EXPECT_EQ(db->LastSceneNumber.Value(), 1);
    Frames(1);
    EXPECT_EQ(db->LastSceneNumber.Value(), 3);
    EXPECT_EQ(SaveStore::Load<int32_t>("LastSceneNumber", 0), 3);
}

TEST_F(GameProgressionDatabaseTest, ClearErasesProgressAndTheNextStartGrantsNothing) {
    auto* db = AddDatabase();
    Machine().Push<Tarn::Core::WinState>();
    db->LastSceneNumber.SetValue(4);
    // Two unrelated keys show how far Clear() reaches. Preferences are emptied as a whole, so
    // Volume goes, while the shuffle index in SaveStore stays at 3.
    Preferences::SetText("Volume", "loud");
    SaveStore::Save("LastShuffledIndexLevels", int32_t(3));

    GameProgressionDatabase::Clear();
    EXPECT_FALSE(Preferences::HasKey("Volume"));
    // Money is written back as 0 instead of being left out. A missing key would look like a first
    // launch and bring the 300 coins again.
    EXPECT_EQ(Preferences::GetInt("Money", -1), 0);
    EXPECT_EQ(SaveStore::Load<int32_t>("PassedLevels", -1), 0);
    EXPECT_EQ(SaveStore::Load<int32_t>("CompletedLevelsPerSession", -1), 0);
    EXPECT_EQ(SaveStore::Load<int32_t>("ReloadsCount", -1), 0);
    // The scene number goes back to 1, its default, unlike the counters that go to 0.
    EXPECT_EQ(SaveStore::Load<int32_t>("LastSceneNumber", -1), 1);
    EXPECT_EQ(SaveStore::Load<int32_t>("LastShuffledIndexLevels", -1), 3);

    // A database holding 300 coins was alive during Clear(), and quitting saves the money. The 0
    // found afterwards shows that this save does not bring the old amount back.
    Restart();
    db = AddDatabase();
    EXPECT_EQ(db->Money.Value(), 0);
    EXPECT_EQ(Preferences::GetInt("Money", -1), 0);
}

TEST_F(GameProgressionDatabaseTest, MoneyIsSavedWhileEnabledAndOnQuit) {
    auto* db = AddDatabase();
    db->SetEnabled(false);
    db->Money.SetValue(77);
    // While the component is disabled a change stays in memory: 77 is not written and the store
    // keeps the 300 of the first launch.
    EXPECT_EQ(Preferences::GetInt("Money", -1), 300);
    db->SetEnabled(true);
    db->Money.SetValue(78);
    EXPECT_EQ(Preferences::GetInt("Money", -1), 78);
    // Enabled twice, saved once per change: the disable took the first binding away.
    EXPECT_EQ(db->Money.Changed.Count(), 1u);

    Frames(1);
    // The store is changed behind the database's back, so the 78 read after Quit() can only come
    // from the save on quit.
    Preferences::SetInt("Money", 1);
    app->Quit();
    EXPECT_EQ(Preferences::GetInt("Money", -1), 78);
}

TEST_F(GameProgressionDatabaseTest, TimeOfSceneLoadIsTheGameTimeOfTheEnable) {
    // Time runs on first, so a load time left at zero would not pass for the time of the enable.
    Frames(10);
    auto* db = AddDatabase();
    EXPECT_EQ(db->TimeOfSceneLoad(), Time::Now());
    const float start = Time::Now();
    Frames(6);
    EXPECT_NEAR(db->TimeElapsedFromSceneLoad(), Time::Now() - start, 1e-6f);
    // Six frames of the default length, 1/60 of a second, make 0.1 seconds.
    EXPECT_NEAR(db->TimeElapsedFromSceneLoad(), 0.1f, 1e-3f);
}

TEST_F(GameProgressionDatabaseTest, RewardsFollowThePassedLevelsAndTheChunks) {
    Tarn::Utils::WinReward reward;
    // By default the reward is 50 plus 50 for each passed level, so 2 levels give 50 + 2 * 50 =
    // 150. With -1 the level comes from the database, if there is one.
    EXPECT_EQ(reward.GetRewardForCurrentLevel(-1), 50);  // no database yet: nothing passed
    EXPECT_EQ(reward.GetRewardForCurrentLevel(2), 150);

    auto* db = AddDatabase();
    db->PassedLevels.SetValue(3);
    EXPECT_EQ(reward.GetRewardForCurrentLevel(), 200);
    EXPECT_EQ(reward.GetRewardForCurrentLevel(0), 50);
    // Other negative levels do not fall back on the database, which holds 3 here and would give
    // 200. They count as level 0.
    EXPECT_EQ(reward.GetRewardForCurrentLevel(-5), 50);
    EXPECT_EQ(core->winReward.GetRewardForCurrentLevel(), 200);

    // A chunk is an amount per level and the first level it applies to, counted from 1. Levels 1
    // to 4 bring 10 each, and levels 5 and 6 bring 30 each.
    reward._chunks = {{10, 0}, {30, 5}};
    EXPECT_EQ(reward.GetRewardForCurrentLevel(6), 150);  // 50 + 4 * 10 + 2 * 30
    // The later of two qualifying chunks wins, sorted or not.
    reward._chunks = {{30, 5}, {10, 0}};
    // Both chunks cover levels 5 and 6, and the one later in the list decides: 50 + 6 * 10 = 110.
    EXPECT_EQ(reward.GetRewardForCurrentLevel(6), 110);
    // Levels no chunk covers add nothing.
    reward._chunks = {{20, 3}};
    reward._startOffset = 5;
    // Only levels 3 and 4 are covered: 5 + 2 * 20 = 45.
    EXPECT_EQ(reward.GetRewardForCurrentLevel(4), 45);
    reward._chunks.clear();
    EXPECT_EQ(reward.GetRewardForCurrentLevel(), 5);
}

class ProgressionLaunchTest : public TarnTests::TarnStorageTest {
protected:
    // The files are written before the folder is set, and the build list is reloaded last because
    // it has to come from that folder. Level_1 holds a database without a level, Level_2 holds
    // both, and Empty holds neither.
    ProgressionLaunchTest() {
        dir.Write("Scenes/Level_1.json",
                  R"({"objects": [{"name": "Db", "components": [{"$type": "Tarn.Databases.GameProgressionDatabase"}]}]})");
        dir.Write("Scenes/Empty.json", R"({"objects": [{"name": "Nothing"}]})");
        dir.Write("Scenes/Level_2.json",
                  R"({"objects": [{"name": "Db", "components": [{"$type": "Tarn.Databases.GameProgressionDatabase"}]},
                                  {"name": "Level", "components": [{"$type": "Tarn.Gameplay.Level", "_sceneNumber": 2}]}]})");
        dir.Write("build.json", R"({"scenes": ["Empty", "Level_1", "Level_2"]})");
        Assets::SetContentFolder(dir.str());
        Scenes::ReloadBuildList();
    }
    ~ProgressionLaunchTest() override {
        // The app belongs to the base class and would otherwise outlive dir, which is destroyed
        // right after this body. Resetting it here ends it while its content folder still exists.
        app.reset();
        Assets::SetContentFolder("");
    }
    TestSupport::TempDir dir;
};

// The win records its reward as owed; paying clears it with the money, and a launch that finds
// one still owed (the game was stopped before the claim) pays it.
TEST_F(ProgressionLaunchTest, ARewardOwedIsPaidOnceByTheClaimOrByTheNextLaunch) {
    Scenes::Load("Level_2");
    Frames(1);
    auto* db = Facade::_db();
    ASSERT_NE(db, nullptr);
    Facade::_stateMachine()->Push<Tarn::Core::WinState>();
    // A missing key gives -1 and fails the check for a positive reward.
    const int32_t owed = SaveStore::Load<int32_t>(GameProgressionDatabase::RewardOwedKey, -1);
    EXPECT_GT(owed, 0);
    EXPECT_EQ(Preferences::GetInt("Money", -1), 300);

    // Stopped here: the next launch pays it, once.
    Restart();
    Scenes::Load("Level_2");
    Frames(1);
    EXPECT_EQ(Preferences::GetInt("Money", -1), 300 + owed);
    EXPECT_FALSE(SaveStore::KeyExists(GameProgressionDatabase::RewardOwedKey));
    // A third launch without a new win shows that the debt was cleared when it was paid.
    Restart();
    Scenes::Load("Level_2");
    Frames(1);
    EXPECT_EQ(Preferences::GetInt("Money", -1), 300 + owed);

    // Claimed: paid and cleared together.
    Facade::_stateMachine()->Push<Tarn::Core::WinState>();
    ASSERT_TRUE(SaveStore::KeyExists(GameProgressionDatabase::RewardOwedKey));
    // The claim pays its own argument and not the amount on record, so the total grows by exactly
    // 50 while the debt is dropped.
    Facade::_db()->PayReward(50);
    EXPECT_FALSE(SaveStore::KeyExists(GameProgressionDatabase::RewardOwedKey));
    EXPECT_EQ(Preferences::GetInt("Money", -1), 350 + owed);
}

TEST_F(ProgressionLaunchTest, TheSessionCounterIsZeroedOncePerLaunch) {
    // Stands for a count left by an earlier launch, which the first scene with a database has to
    // bring down to 0.
    SaveStore::Save("CompletedLevelsPerSession", int32_t(5));
    Scenes::Load("Level_1");
    Frames(1);
    auto* db = Facade::_db();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->CompletedLevelsPerSession.Value(), 0);
    Facade::_stateMachine()->Push<Tarn::Core::WinState>();
    EXPECT_EQ(db->CompletedLevelsPerSession.Value(), 1);

    Scenes::Load("Level_1");  // the same launch
    Frames(1);
    // The database is fetched again because db points to the one of the scene that was loaded
    // before.
    EXPECT_EQ(Facade::_db()->CompletedLevelsPerSession.Value(), 1);
    EXPECT_EQ(Facade::_db()->PassedLevels.Value(), 1);

    // A launch whose first scene holds no database resets nothing.
    Restart();
    Scenes::Load("Empty");
    Frames(1);
    // The database arrives with the second scene of this launch, too late for the reset, so the
    // stored 1 is kept.
    Scenes::Load("Level_1");
    Frames(1);
    EXPECT_EQ(Facade::_db()->CompletedLevelsPerSession.Value(), 1);

    // The same stored 1 does go to 0 when the first scene of a launch brings the database.
    Restart();
    Scenes::Load("Level_1");
    Frames(1);
    EXPECT_EQ(Facade::_db()->CompletedLevelsPerSession.Value(), 0);
}

}  // namespace
