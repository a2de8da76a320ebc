/*
 * Checks which level the switcher instantiates at the start of a scene and what it stores for the
 * next start. Each test lists templates in the gameplay settings, plants saved progress if it
 * needs some, and plays scenes as Start, then perhaps a win or a loss, then Restart. What links
 * one scene to the next is the saved progress: the passed count, the index last played and whether
 * it was won. Level numbers in the switcher's fields and messages count from 1, while indexes
 * count from 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Storage/SaveStore.h"
#include "Support/TempDir.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/GameplaySettings.h"
#include "Tarn/Core/LevelsSwitcher.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;
using Tarn::LevelsSwitcher;
using Facade = Tarn::Utilities::CommonGameplayFacade;

namespace {

class LevelsSwitcherTest : public TarnTests::TarnStorageTest {
protected:
    LevelsSwitcherTest() { settings = &Assets::Add<Tarn::Gameplay::GameplaySettings>("GameplaySettings"); }

    // Level templates "T0".."T<n-1>" in the template store.
    void SetTemplates(int n) {
        settings->levels.clear();
        for (int i = 0; i < n; ++i) settings->levels.emplace_back(&Templates::Store().Create(std::string("T").append(std::to_string(i))));
    }

    // One scene start: a database and a switcher set up by `configure`; returns the index of the
    // template that was instantiated (-1: none; -2: more than one).
    int Start(const std::function<void(LevelsSwitcher&)>& configure = {}) {
        Make("Database").Add<Tarn::Databases::GameProgressionDatabase>();
        // Made inactive so that configure can set the switcher's fields before activation makes it
        // pick a level.
        SceneObject& holder = Make("Switcher", nullptr, false);
        switcher = holder.Add<LevelsSwitcher>();
        if (configure) configure(*switcher);
        holder.SetActive(true);
        int found = -1;
        for (SceneObject* root : scene().roots()) {
            const std::string& name = root->name();
            if (name.size() < 2 || name[0] != 'T') continue;
            // The first match gives the index, and a second one turns it into -2 for good. Other
            // root names must not begin with T, because std::stoi throws when no number follows.
            found = found == -1 ? std::stoi(name.substr(1)) : -2;
        }
        // The switcher reports the template it really instantiated, fallbacks included.
        if (found != -2) {
            EXPECT_EQ(switcher->LoadedLevelIndex(), found);
        }
        return found;
    }
    void Win() { Facade::_stateMachine()->Push<Tarn::Core::WinState>(); }
    void Lose() { Facade::_stateMachine()->Push<Tarn::Core::LoseState>(); }
    // Plants the saved state that the next Start reads, so it has to come before that call. The
    // key suffix is the default container name.
    void Progress(int passed, int lastIndex, bool lastWin) {
        SaveStore::Save("PassedLevels", int32_t(passed));
        SaveStore::Save("LastShuffledIndexLevels", int32_t(lastIndex));
        SaveStore::Save("IsLastLevelWinLevels", lastWin);
    }
    // The fallback for a missing key differs from -1, which the switcher itself can store.
    int StoredIndex() { return SaveStore::Load<int32_t>("LastShuffledIndexLevels", -99); }

    Tarn::Gameplay::GameplaySettings* settings = nullptr;
    LevelsSwitcher* switcher = nullptr;
};

TEST_F(LevelsSwitcherTest, TheFirstRunPlaysTheLevelsInListOrder) {
    SetTemplates(5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Start(), i);
        EXPECT_EQ(StoredIndex(), i);
        // The fallback is the opposite of the expected value, so a key that was never written
        // fails the check.
        EXPECT_FALSE(SaveStore::Load<bool>("IsLastLevelWinLevels", true));
        Win();
        EXPECT_TRUE(SaveStore::Load<bool>("IsLastLevelWinLevels", false));
        Restart();  // the pick and the win flag survive it
    }
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(LevelsSwitcherTest, ALossReplaysTheSameLevel) {
    SetTemplates(5);
    EXPECT_EQ(Start(), 0);
    Win();
    Restart();
    EXPECT_EQ(Start(), 1);
    Lose();
    Restart();
    EXPECT_EQ(Start(), 1);
    EXPECT_EQ(Facade::_db()->PassedLevels.Value(), 1);
    Restart();  // closed without a result: still a replay
    EXPECT_EQ(Start(), 1);
    Win();
    Restart();
    EXPECT_EQ(Start(), 2);
}

TEST_F(LevelsSwitcherTest, AfterTheLastLevelTheShuffleKeepsItsDistance) {
    SetTemplates(5);
    std::set<int> picks;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Start overwrites the stored index with its pick, so each round plants the same progress
        // again.
        Progress(5, 4, true);
        Random::Seed(seed);
        const int pick = Start([](LevelsSwitcher& s) { s._randomMinDistance = 1; });
        picks.insert(pick);
        EXPECT_EQ(StoredIndex(), pick);
        Restart();
    }
    // With index 4 played last and a distance of 1, index 3 is too close (4 - 3 = 1 is not more
    // than 1) and 4 is the level itself, which leaves 0, 1 and 2.
    EXPECT_EQ(picks, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(LevelsSwitcherTest, ShuffledWinsNeverRepeatTheLevelBefore) {
    SetTemplates(10);
    Progress(10, 9, true);
    Random::Seed(7);
    int previous = 9;
    std::set<int> seen;
    for (int i = 0; i < 30; ++i) {
        const int pick = Start();
        ASSERT_GE(pick, 0);
        EXPECT_NE(pick, previous);
        seen.insert(pick);
        previous = pick;
        Win();
        Restart();
    }
    EXPECT_GE(seen.size(), 8u);
}

TEST_F(LevelsSwitcherTest, InOrderLoopingStartsAtTheRepeatLevel) {
    SetTemplates(10);
    // Level 3 is index 2, so the loop covers the 8 indexes from 2 to 9. Once the list is used up,
    // the expected index is 2 + passed % 8: 10 gives 2 + 2 = 4, 15 gives 9 and 16 wraps to 2.
    // Counts below 10 play the index equal to the count.
    const std::pair<int, int> cases[] = {{10, 4}, {11, 5}, {13, 7}, {14, 8}, {15, 9}, {16, 2}, {9, 9}, {0, 0}};
    for (auto [passed, index] : cases) {
        SCOPED_TRACE(passed);
        Progress(passed, 3, true);
        EXPECT_EQ(Start([](LevelsSwitcher& s) {
                      s.minRepeatLevel = 3;
                      s._isRandomOnLoop = false;
                  }),
                  index);
        Restart();
    }
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(LevelsSwitcherTest, ADebugLevelIsAlwaysPlayedAndTouchesNoKey) {
    SetTemplates(5);
    for (int i = 0; i < 2; ++i) {
        // Debug level 3 counts from 1 and is index 2. A win does not move it on, and neither key
        // is written.
        EXPECT_EQ(Start([](LevelsSwitcher& s) { s._debugCurrentLevel = 3; }), 2);
        Win();
        Restart();
    }
    EXPECT_FALSE(SaveStore::KeyExists("LastShuffledIndexLevels"));
    EXPECT_FALSE(SaveStore::KeyExists("IsLastLevelWinLevels"));
}

TEST_F(LevelsSwitcherTest, TheUniqueNameSeparatesTheKeys) {
    SetTemplates(3);
    EXPECT_EQ(Start([](LevelsSwitcher& s) { s._uniqueContainerName = "Side"; }), 0);
    EXPECT_EQ(SaveStore::Load<int32_t>("LastShuffledIndexSide", -9), 0);
    EXPECT_TRUE(SaveStore::KeyExists("IsLastLevelWinSide"));
    EXPECT_FALSE(SaveStore::KeyExists("LastShuffledIndexLevels"));
}

TEST_F(LevelsSwitcherTest, NoLevelsMeansNothingHappens) {
    EXPECT_EQ(Start(), -1);
    // No gameplay settings at all.
    TestSupport::TempDir empty;
    // With an empty folder and everything unloaded, a request for the gameplay settings finds
    // nothing to load. The unload takes the core settings too, which is why they are added again.
    Assets::SetContentFolder(empty.str());
    Assets::UnloadAll();
    core = &Assets::Add<Tarn::Utils::CoreSettings>("CoreSettings");
    Restart();
    EXPECT_EQ(Start(), -1);
    Assets::SetContentFolder("");
    EXPECT_FALSE(SaveStore::KeyExists("LastShuffledIndexLevels"));
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(LevelsSwitcherTest, UpdatePassedLevelsRewritesTheProgress) {
    SetTemplates(4);
    Start([](LevelsSwitcher& s) { s._debugPassedLevels = 3; });
    switcher->UpdatePassedLevels();
    EXPECT_EQ(SaveStore::Load<int32_t>("PassedLevels", 0), 3);
    // Resetting the index matters because no win was reported: the switcher would otherwise replay
    // the level it started with.
    EXPECT_EQ(StoredIndex(), -1);
    Restart();
    EXPECT_EQ(Start(), 3);  // a negative index is never replayed
}

// Authoring that breaks the limits of the level order still plays a valid level, with one log.
TEST_F(LevelsSwitcherTest, BrokenLimitsStillPlayAValidLevel) {
    struct Case {
        const char* name;
        int templates;
        int passed, last;
        bool lastWin;
        std::function<void(LevelsSwitcher&)> configure;
        std::set<int> allowed;
        const char* message;
    };
    // With a distance of 10 no level qualifies, so any level but the one just played will do. A
    // loop made of level 3 alone, index 2, has no choice but to repeat it.
    const Case cases[] = {
        {"no candidate beyond the distance", 5, 6, 2, true, [](LevelsSwitcher& s) { s._randomMinDistance = 10; },
         {0, 1, 3, 4}, "the distance is not kept"},
        {"one loop level, played last", 3, 5, 2, true, [](LevelsSwitcher& s) { s.minRepeatLevel = 3; }, {2},
         "the distance is not kept"},
        {"repeat level beyond the list, in order", 5, 7, 1, true,
         [](LevelsSwitcher& s) {
             s.minRepeatLevel = 8;
             s._isRandomOnLoop = false;
         },
         {4}, "minRepeatLevel 8 is outside the 5 levels"},
        {"repeat level below 1, in order", 4, 6, 1, true,
         [](LevelsSwitcher& s) {
             // The expected index fits a limit raised to 1: the loop is then all 4 levels, and 6 %
             // 4 = 2.
             s.minRepeatLevel = 0;
             s._isRandomOnLoop = false;
         },
         {2}, "minRepeatLevel 0 is outside the 4 levels"},
        {"replay of a level no longer in the list", 5, 0, 7, false, nullptr, {0},
         "the stored level index 7 is beyond the 5 levels"},
        {"debug level beyond the list", 3, 0, -1, true, [](LevelsSwitcher& s) { s._debugCurrentLevel = 9; }, {0, 1, 2},
         "level 9 can't be instantiated"},
    };
    Random::Seed(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTemplates(c.templates);
        Progress(c.passed, c.last, c.lastWin);
        log.Clear();
        const int pick = Start(c.configure);
        EXPECT_TRUE(c.allowed.count(pick)) << pick;
        auto errors = log.Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        Restart();
        // The next row creates templates under the same names. Until SetTemplates clears it,
        // settings->levels still points at the templates of this row, so nothing may use the list
        // in between.
        Templates::UnloadAll();
    }
}

TEST_F(LevelsSwitcherTest, AnEmptyEntryFallsBackToARandomLevelThatIsThenReplayed) {
    SetTemplates(3);
    // One passed level makes index 1 the next in order, and that is the empty entry, called level
    // 2 in the message.
    settings->levels[1] = nullptr;
    Progress(1, 0, true);
    Random::Seed(11);
    const int pick = Start();
    EXPECT_TRUE(pick == 0 || pick == 2) << pick;
    EXPECT_EQ(log.Count(LogLevel::Error, "level 2 can't be instantiated (the entry is empty); a random level is loaded instead."), 1);
    // The level really played is stored, not the intended index 1, so the replay after the loss
    // finds a usable entry and logs no error.
    EXPECT_EQ(StoredIndex(), pick);
    Lose();
    Restart();
    log.Clear();
    EXPECT_EQ(Start(), pick);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

}  // namespace
