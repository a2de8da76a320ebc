/*
 * Checks that a boat's crew and its saved army stay in step: three parallel lists hold level,
 * position and kind, with one entry per unit. Adding, removing or moving a unit rewrites the
 * lists, and the first frame of a new boat rebuilds the crew from them. The tests write whole,
 * damaged, oversized and wrongly typed armies to the store, then compare the rebuilt objects, the
 * lists in memory, the saved lists and the logged errors.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Math/Quat.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/Storage.h"
#include "Game/Boats/BoatContainer.h"
#include "Game/Board/BoatMergeHub.h"
#include "Game/Board/BotMergeHub.h"
#include "Game/Support/BoatFixture.h"

using namespace Engine;

namespace {

using Names = std::vector<std::string>;

// A quaternion and its negative describe the same rotation, so the dot product of two equal ones
// may be 1 or -1. Both arguments must have unit length.
bool SameRotation(Quat a, Quat b) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    return std::abs(std::abs(dot) - 1) < 1e-4f;
}

// Runs one statement on the storage file through a second connection, as another process would.
void OnStorageFile(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Storage::FilePath().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The text is copied before sqlite3_free releases it, and the pointer is null when the
    // statement succeeded. The result is asserted last, because a failed ASSERT returns at once
    // and would skip the close.
    std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << text;
}

// Gives a failed check the logged errors to print.
std::string Joined(const LogCapture& log) {
    std::string out;
    for (const std::string& m : log.Messages(LogLevel::Error)) out += m + "\n";
    return out;
}

class BoatContainerTest : public GameTests::BoatTest {};

TEST_F(BoatContainerTest, EveryChangeRewritesTheThreeListsAndAReopenRebuildsTheSameCrew) {
    MakeLevel();
    BoatContainer& boat = *MakeBoardBoat(0).boatContainer;
    // The first frame loads the saved army, so it has to pass before units are added by hand.
    Frames(1);
    const Vec3 p0{0, 0.5f, 0}, p1{1, 0.5f, 0}, p2{2, 0.5f, 0.25f};
    SceneObject& first = PlaceUnit(boat, true, 0, p0);
    SceneObject& second = PlaceUnit(boat, true, 0, p1);
    SceneObject& third = PlaceUnit(boat, false, 0, p2);
    // PlaceUnit only makes the object; AddBot enters it in the lists and saves them.
    boat.AddBot(0, p0, &first, true);
    boat.AddBot(0, p1, &second, true);
    boat.AddBot(0, p2, &third, false);

    SavedArmy saved = LoadArmy(0);
    EXPECT_EQ(saved.levels, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(saved.kinds, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(saved.positions, (std::vector<Vec3>{p0, p1, p2}));

    // The first two units have the same level and kind, so the positions left over show that the
    // middle entry went and not the first.
    boat.RemoveBot(&second);
    saved = LoadArmy(0);
    EXPECT_EQ(saved.levels, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(saved.kinds, (std::vector<bool>{true, false}));
    EXPECT_EQ(saved.positions, (std::vector<Vec3>{p0, p2}));
    EXPECT_EQ(CrewNames(boat), (Names{"Melee0", "Range0"}));

    // A drag moved the ranged unit; only its own entry follows.
    const Vec3 moved{1.5f, 0.5f, -1};
    third.transform().SetLocalPosition(moved);
    // UpdatePos takes the position from the object, so the transform is changed first.
    boat.UpdatePos(&third);
    EXPECT_EQ(LoadArmy(0).positions, (std::vector<Vec3>{p0, moved}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The next launch: one board boat and one launched boat both stand for army 0.
    Restart();
    MakeLevel();
    BoatMergeHub& board = MakeBoardBoat(0, 3, {5, 0, 0});
    // The two containers stand at different places in the world, which shows that the saved
    // positions are local to the boat and fit either one.
    BoatContainer& launched = MakeLaunchedContainer(0, {-5, 0, 3});
    Frames(1);
    for (BoatContainer* rebuilt : {board.boatContainer.Get(), &launched}) {
        SCOPED_TRACE(rebuilt->sceneObject().name());
        const bool onBoard = rebuilt == board.boatContainer.Get();
        ASSERT_EQ(CrewNames(*rebuilt), (Names{"Melee0", "Range0"}));
        EXPECT_EQ(rebuilt->bots, (std::vector<int32_t>{0, 0}));
        EXPECT_EQ(rebuilt->botType, (std::vector<bool>{true, false}));
        EXPECT_EQ(rebuilt->posBots, (std::vector<Vec3>{p0, moved}));
        // Units lie at different angles on a board boat and on a launched one, although both come
        // from the same entries.
        const Quat expected = onBoard ? Quat::FromEuler(270, 60, 120) : Quat::FromEuler(270, 90, 90);
        for (size_t i = 0; i < 2; ++i) {
            Transform& unit = rebuilt->botObject[i]->transform();
            EXPECT_EQ(unit.parent(), &rebuilt->transform());
            EXPECT_EQ(unit.localPosition(), rebuilt->posBots[i]);
            EXPECT_TRUE(SameRotation(unit.localRotation(), expected)) << i;
            BotMergeHub* drag = unit.sceneObject().Get<BotMergeHub>();
            // Only crews on the board are tied to a merge boat; on a launched boat this pointer
            // stays null.
            EXPECT_EQ(drag->_currentBoat.Get(), onBoard ? &board : nullptr) << i;
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BoatContainerTest, AnUnlistedObjectChangesNothingAndIsReported) {
    MakeLevel();
    BoatContainer& boat = *MakeBoardBoat(1).boatContainer;
    Frames(1);
    SceneObject& listed = PlaceUnit(boat, true, 1, {1, 0, 0});
    boat.AddBot(1, {1, 0, 0}, &listed, true);
    // This unit is made for the boat but never passed to AddBot, so the lists do not know it.
    SceneObject& stranger = PlaceUnit(boat, false, 2, {2, 0, 0});
    stranger.SetName("Stranger");
    const SavedArmy before = LoadArmy(1);

    boat.RemoveBot(&stranger);
    boat.UpdatePos(&stranger);
    // A null object is refused in the same way and accounts for the third error below.
    boat.RemoveBot(nullptr);

    const SavedArmy after = LoadArmy(1);
    EXPECT_EQ(after.levels, before.levels);
    EXPECT_EQ(after.positions, before.positions);
    EXPECT_EQ(after.kinds, before.kinds);
    EXPECT_EQ(CrewNames(boat), (Names{"Melee1"}));
    ASSERT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("RemoveBot of \"Stranger\", which boat 1 does not list"));
    EXPECT_TRUE(log.Contains("UpdatePos of \"Stranger\", which boat 1 does not list"));
}

TEST_F(BoatContainerTest, AMissingArmyBuildsNothing) {
    MakeLevel();
    // Another boat's army is no reason to build anything here.
    SaveArmy(1, {0}, {{0, 0, 0}}, {true});
    BoatContainer& boat = *MakeBoardBoat(0).boatContainer;
    Frames(2);
    EXPECT_TRUE(boat.botObject.empty());
    EXPECT_TRUE(boat.bots.empty());
    EXPECT_TRUE(boat.posBots.empty());
    EXPECT_TRUE(boat.botType.empty());
    EXPECT_EQ(boat.transform().childCount(), 3);  // the cells only
    // Loading must not write: a boat without an army leaves no key behind.
    EXPECT_FALSE(SaveStore::KeyExists(BoatContainer::LevelsKey(0)));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// One row of the table: the lists as saved and the crew expected from them. Names in built are the
// kind followed by the level, in entry order.
struct DamagedArmy {
    const char* name;
    std::vector<int32_t> levels;
    std::vector<Vec3> positions;
    std::vector<bool> kinds;
    bool savePositions;  // false: the "botPos" key is missing
    Names built;
    const char* problem;  // in the error, or null when the army is sound
};

TEST_F(BoatContainerTest, ADamagedArmyBuildsWhatFitsAndKeepsTheListsParallel) {
    // Lists of unequal length are read up to the shortest: three levels with two positions give
    // two units. A bad entry is skipped and the ones after it still count, so levels 0, 99, 1
    // build Melee0 and Range1. Valid levels run from 0 to 2, which makes 3 the first one past the
    // end. Positions with NaN or infinity are dropped in the same way, and three empty lists are a
    // sound army.
    const Vec3 a{0, 0, 0}, b{1, 0, 0}, c{2, 0, 0};
    const std::vector<DamagedArmy> cases = {
        {"levels longer", {0, 1, 2}, {a, b}, {true, false, true}, true, {"Melee0", "Range1"}, "unequal length"},
        {"kinds shorter", {2, 0, 1}, {a, b, c}, {false, true}, true, {"Range2", "Melee0"}, "unequal length"},
        {"level 99", {0, 99, 1}, {a, b, c}, {true, true, false}, true, {"Melee0", "Range1"}, "level 99"},
        {"negative level", {-1, 0, 2}, {a, b, c}, {false, true, true}, true, {"Melee0", "Melee2"}, "level -1"},
        {"past the row end", {3, 0, 1}, {a, b, c}, {true, false, false}, true, {"Range0", "Range1"}, "level 3"},
        {"levels empty", {}, {a, b}, {true, false}, true, {}, "unequal length"},
        {"positions missing", {0, 1}, {}, {true, true}, false, {}, "unequal length"},
        {"all empty", {}, {}, {}, true, {}, nullptr},
        {"a NaN position", {0, 1, 2}, {a, {std::nanf(""), 0, 0}, c}, {true, false, true}, true, {"Melee0", "Melee2"},
         "not a finite number"},
        {"an infinite position", {1, 0}, {{0, INFINITY, 0}, b}, {true, false}, true, {"Range0"}, "not a finite number"},
    };
    for (const DamagedArmy& army : cases) {
        SCOPED_TRACE(army.name);
        Restart();
        log.Clear();
        // Levels and kinds are overwritten for each case, but positions are not always saved, so
        // the previous case's list has to go first.
        SaveStore::DeleteKey(BoatContainer::PositionsKey(2));
        SaveStore::Save(BoatContainer::LevelsKey(2), army.levels);
        SaveStore::Save(BoatContainer::KindsKey(2), army.kinds);
        if (army.savePositions) SaveStore::Save(BoatContainer::PositionsKey(2), army.positions);
        MakeLevel();
        BoatContainer& boat = *MakeBoardBoat(2).boatContainer;
        Frames(1);

        EXPECT_EQ(CrewNames(boat), army.built);
        ASSERT_EQ(boat.bots.size(), army.built.size());
        ASSERT_EQ(boat.posBots.size(), army.built.size());
        ASSERT_EQ(boat.botType.size(), army.built.size());
        if (army.problem) {
            // However much is wrong, one load logs one error.
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains("\"idBots2\" is damaged")) << Joined(log);
            EXPECT_TRUE(log.Contains(army.problem)) << Joined(log);
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0) << Joined(log);
        }
        // The store keeps the damaged lists until the boat changes.
        EXPECT_EQ(LoadArmy(2).levels, army.levels);
        // The removal check below needs a unit that stays behind, so crews of none or one stop
        // here.
        if (army.built.size() < 2) continue;

        // Removing the last built unit leaves exactly the other built entries behind.
        const std::vector<int32_t> levels = boat.bots;
        // These are copies, since RemoveBot shortens the boat's own lists.
        const std::vector<Vec3> positions = boat.posBots;
        const std::vector<bool> kinds = boat.botType;
        // The first change saves the lists of built units, which drops the damaged entries from
        // the store. With levels 0, 99, 1 the built levels are 0, 1, and after this call only 0 is
        // saved.
        boat.RemoveBot(boat.botObject.back().Get());
        const SavedArmy saved = LoadArmy(2);
        EXPECT_EQ(saved.levels, std::vector<int32_t>(levels.begin(), levels.end() - 1));
        EXPECT_EQ(saved.positions, std::vector<Vec3>(positions.begin(), positions.end() - 1));
        EXPECT_EQ(saved.kinds, std::vector<bool>(kinds.begin(), kinds.end() - 1));
    }
}

// A saved army larger than the boat builds one unit per cell; the rest is reported and dropped
// from the save, so a huge list costs one load and never a huge crew.
TEST_F(BoatContainerTest, AnArmyLargerThanTheBoatBuildsOneUnitPerCellAndTheSaveDropsTheRest) {
    const size_t huge = 20000;
    SaveStore::Save(BoatContainer::LevelsKey(1), std::vector<int32_t>(huge, 0));
    SaveStore::Save(BoatContainer::PositionsKey(1), std::vector<Vec3>(huge, Vec3{}));
    SaveStore::Save(BoatContainer::KindsKey(1), std::vector<bool>(huge, true));
    MakeLevel();
    // Three cells limit the crew to the first three entries, leaving 20000 - 3 = 19997 to report.
    BoatContainer& boat = *MakeBoardBoat(1, 3).boatContainer;
    Frames(1);
    EXPECT_EQ(CrewNames(boat), (Names{"Melee0", "Melee0", "Melee0"}));
    EXPECT_TRUE(log.Contains("19997 entries from entry 3 on do not fit the boat's 3 cells")) << Joined(log);
    // Unlike a damaged army, an oversized one is cut in the store during the load, without waiting
    // for a change to the boat.
    const SavedArmy saved = LoadArmy(1);
    EXPECT_EQ(saved.levels.size(), 3u);
    EXPECT_EQ(saved.positions.size(), 3u);
    EXPECT_EQ(saved.kinds.size(), 3u);
}

TEST_F(BoatContainerTest, AnArmyOfAnotherValueTypeIsReportedAndBuildsNothing) {
    // A single number is stored where a list is expected. The key exists, so this is reported
    // rather than treated as a missing army.
    SaveStore::Save(BoatContainer::LevelsKey(0), int32_t(3));
    MakeLevel();
    BoatContainer& boat = *MakeBoardBoat(0).boatContainer;
    Frames(1);
    EXPECT_TRUE(boat.botObject.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"idBots0\" cannot be read"));
}

TEST_F(BoatContainerTest, AWriteThatFailsHalfWayLeavesTheOldArmyWhole) {
    MakeLevel();
    BoatContainer& boat = *MakeBoardBoat(0).boatContainer;
    Frames(1);
    SceneObject& first = PlaceUnit(boat, true, 0, {0, 0, 0});
    SceneObject& second = PlaceUnit(boat, false, 1, {1, 0, 0});
    // These two calls also create the rows in the store. The trigger below fires on UPDATE only,
    // so botType0 must exist before the save that is meant to fail.
    boat.AddBot(0, {0, 0, 0}, &first, true);
    boat.AddBot(1, {1, 0, 0}, &second, false);

    // The store refuses the last of the three writes, after the first two went through.
    OnStorageFile(
        "CREATE TRIGGER refuse_kinds BEFORE UPDATE ON save_values WHEN NEW.key = CAST('botType0' AS BLOB) "
        "BEGIN SELECT RAISE(ABORT, 'injected fault'); END");
    SceneObject& third = PlaceUnit(boat, true, 2, {2, 0, 0});
    // Levels and positions of the third unit are written before the kinds are refused. The three
    // writes must therefore succeed or be undone together, or the store would hold three levels
    // beside two kinds.
    boat.AddBot(2, {2, 0, 0}, &third, true);

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("the army of boat 0 could not be saved")) << Joined(log);
    EXPECT_TRUE(log.Contains("injected fault")) << Joined(log);
    // Reopening makes the comparison use what reached the file, not the lists in memory, which may
    // already contain the third unit.
    Restart();
    const SavedArmy saved = LoadArmy(0);
    EXPECT_EQ(saved.levels, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(saved.positions, (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(saved.kinds, (std::vector<bool>{true, false}));
}

}  // namespace
