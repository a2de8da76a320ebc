/*
 * Checks which saved armies become launchable boats and what lets a press on the water launch one.
 * Armies are saved before the level is built, the first frame selects a button, and the start of
 * the fight assigns the armies to the strip's buttons. Each launch then uses the spawner's current
 * button and moves the selection on, until the last one raises AllBoatSpawnedEvent. The tests read
 * the result from the boats in the scene, the button states and the static flags and events of
 * GameController, which is why the table tests call Restart between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Scene.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/UiImage.h"
#include "Game/Boats/Boat.h"
#include "Game/Boats/BoatContainer.h"
#include "Game/Boats/BoatSpawner.h"
#include "Game/Boats/BoatUiContainer.h"
#include "Game/Match/GameController.h"
#include "Game/Support/BoatFixture.h"
#include "Tarn/Databases/GameProgressionDatabase.h"

using namespace Engine;
using HaldenScripts::GameController;

namespace {

using Names = std::vector<std::string>;

class BoatSpawnerTest : public GameTests::BoatTest {
protected:
    void Level(int buttons = 3) {
        MakeLevel(buttons);
        MakeSea();
    }
    // Needs a boat whose own scene object carries the BoatContainer; its children are not
    // searched.
    static BoatContainer& Container(HaldenScripts::Boat* boat) { return *boat->sceneObject().Get<BoatContainer>(); }
};

TEST_F(BoatSpawnerTest, TheStripOffersTheSavedArmiesInAscendingOrder) {
    SaveArmy(0, {0, 1}, {{0, 0, 0}, {1, 0, 0}}, {true, false});
    SaveArmy(1, {}, {}, {});  // exists, but holds nobody
    SaveArmy(2, {2}, {{0, 0, 1}}, {true});
    Level();
    int allOut = 0;
    int key = 0;
    GameController::AllBoatSpawnedEvent.Add(&key, [&] { ++allOut; });
    Frames(1);
    StartFight();

    // Army 1 has no units and is passed over, so three saves open two boats. The buttons close the
    // gap: the second one carries id 2, and the third has nothing to offer and is locked.
    EXPECT_EQ(spawner->opensLevelBoat, 2);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[size_t(i)]->mainImage->color(), (Color{1, 1, 1, 1}));
        EXPECT_EQ(buttons[size_t(i)]->mainImage->sprite(), "lit");
        EXPECT_FALSE(buttons[size_t(i)]->locked);
    }
    EXPECT_EQ(buttons[0]->id, 0);
    EXPECT_EQ(buttons[1]->id, 2);
    EXPECT_EQ(buttons[2]->mainImage->color(), (Color{0, 0, 0, 1}));
    EXPECT_TRUE(buttons[2]->locked);

    Tap(kOnWater);
    ASSERT_EQ(Boats().size(), 1u);
    EXPECT_EQ(Container(Boats()[0]).id, 0);
    // The names show that unit type and melee flag stay paired by index: types {0, 1} with flags
    // {true, false} give Melee0 and Range1.
    EXPECT_EQ(CrewNames(Container(Boats()[0])), (Names{"Melee0", "Range1"}));
    EXPECT_TRUE(buttons[0]->spawned);
    // A launch selects the next button by itself, so the second tap needs no click on the strip in
    // between.
    EXPECT_EQ(spawner->currentContainer(), buttons[1]);
    EXPECT_TRUE(buttons[1]->clicked);
    EXPECT_EQ(allOut, 0);

    Tap(kOnWater);
    ASSERT_EQ(Boats().size(), 2u);
    EXPECT_EQ(Container(Boats()[1]).id, 2);
    EXPECT_EQ(CrewNames(Container(Boats()[1])), (Names{"Melee2"}));
    EXPECT_EQ(allOut, 1);
    EXPECT_TRUE(GameController::AllBoatSpawned);
    EXPECT_FALSE(spawner->boatUi->IsActiveSelf());

    // Launching does not use up the saved armies.
    EXPECT_TRUE(BoatContainer::HasSavedArmy(0));
    EXPECT_TRUE(BoatContainer::HasSavedArmy(2));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The pixel distances stand for sideways travel at 64 pixels to 1, so 63.36 is 0.99 and 38.4 is
// 0.6. Travel of exactly 1 in either direction already cancels the launch.
TEST_F(BoatSpawnerTest, OnlyAStillTapOnOpenWaterLaunches) {
    struct Case {
        const char* name;
        int armies;
        // Run only after the case's level is built and the fight has started, so flags set inside
        // it are not overwritten by that setup.
        std::function<void()> presses;
        size_t launched;
    };
    const std::vector<Case> cases = {
        {"a still tap on water", 2, [this] { Tap(kOnWater); }, 1},
        {"sideways exactly 1", 2, [this] { Swipe(kOnWater, 64); }, 0},
        {"sideways exactly -1", 2, [this] { Swipe(kOnWater, -64); }, 0},
        {"sideways 0.99", 2, [this] { Swipe(kOnWater, 63.36f); }, 1},
        {"sideways -0.99", 2, [this] { Swipe(kOnWater, -63.36f); }, 1},
        {"a swipe, then a still tap", 2,
         [this] {
             Swipe(kOnWater, 100);
             Tap(kOnWater);
         },
         1},
        {"two presses of 0.6 each", 2,
         [this] {
             // Travel is measured per press. If it carried over, the second press would reach 1.2
             // and launch nothing.
             Swipe(kOnWater, 38.4f);
             Swipe(kOnWater, 38.4f);
         },
         2},
        {"during the merge stage", 2,
         [this] {
             GameController::MergeStage = true;
             Tap(kOnWater);
         },
         0},
        {"with BlockSpawn", 2,
         [this] {
             GameController::BlockSpawn = true;
             Tap(kOnWater);
         },
         0},
        {"after the last launch", 1,
         [this] {
             Tap(kOnWater);
             Tap(kOnWater);
         },
         1},
        {"on the island", 2, [this] { Tap(kOnIsland); }, 0},
        {"on nothing", 2, [this] { Tap(kOffTheWater); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The levels key of each id is removed first, so that only the armies saved on the next
        // line count and a case with one army does not find a second.
        for (int32_t id = 0; id < BoatContainer::kBoatCount; ++id) SaveStore::DeleteKey(BoatContainer::LevelsKey(id));
        for (int32_t id = 0; id < c.armies; ++id) SaveArmy(id, {0}, {{0, 0, 0}}, {true});
        Level();
        Frames(1);
        StartFight();
        c.presses();
        EXPECT_EQ(Boats().size(), c.launched);
        EXPECT_EQ(spawner->countSpawnedBoat(), int32_t(c.launched));
    }
}

TEST_F(BoatSpawnerTest, TheFirstLaunchIsAnnouncedOnceBeforeAnyOther) {
    SaveArmy(0, {0}, {{0, 0, 0}}, {true});
    SaveArmy(1, {0}, {{0, 0, 0}}, {false});
    Level();
    // Storing the boat count at each call checks two things at once: a single entry means one
    // announcement, and its value 1 means the first boat already existed and the second did not.
    std::vector<size_t> boatsAtAnnouncement;
    int key = 0;
    GameController::SpawnFirstBoatEvent.Add(&key, [&] { boatsAtAnnouncement.push_back(Boats().size()); });
    Frames(1);
    StartFight();
    Tap(kOffTheWater);  // no launch, no announcement
    EXPECT_TRUE(boatsAtAnnouncement.empty());
    Tap(kOnWater);
    Tap(kOnWater);
    EXPECT_EQ(Boats().size(), 2u);
    EXPECT_EQ(boatsAtAnnouncement, (std::vector<size_t>{1}));
}

TEST_F(BoatSpawnerTest, PassedLevelsOpenMoreBoatsOnTheFirstFrame) {
    struct Case {
        int32_t passed;
        int32_t opens;
    };
    // The rows fit one more boat for every five levels passed, up to 3: 9 gives 1 + 9 / 5 = 2 in
    // whole numbers, while 30 would give 7 and is held at 3. The pairs 4 and 5, and 9 and 10, sit
    // on either side of a step.
    for (const Case c : {Case{0, 1}, Case{4, 1}, Case{5, 2}, Case{9, 2}, Case{10, 3}, Case{30, 3}}) {
        SCOPED_TRACE(c.passed);
        Restart();
        SaveStore::Save("PassedLevels", c.passed);
        Make("Database").Add<Tarn::Databases::GameProgressionDatabase>();
        // The callback puts the spawner at 1 during setup, so a higher value after the frame must
        // come from the saved progress.
        MakeLevel(3, [this] { spawner->opensLevelBoat = 1; });
        Frames(1);
        EXPECT_EQ(spawner->opensLevelBoat, c.opens);
        EXPECT_EQ(spawner->currentContainer(), buttons[0]);
        EXPECT_TRUE(buttons[0]->clicked);
    }
}

TEST_F(BoatSpawnerTest, AnEmptyBoardStartsNoFightAndLaunchesNothing) {
    MakeLevel(3);
    MakeSea();
    BoatContainer& board = *MakeBoardBoat(0).boatContainer;
    int fights = 0;
    int key = 0;
    GameController::StartFightEvent.Add(&key, [&] { ++fights; });
    Frames(1);

    GameController::FightStart();
    EXPECT_EQ(fights, 0);
    EXPECT_FALSE(GameController::StartFight);
    EXPECT_TRUE(GameController::MergeStage);
    EXPECT_FALSE(buttons[2]->locked);  // the strip was not touched either

    // Even with the stage forced on, nothing sails without an army.
    GameController::MergeStage = false;
    Tap(kOnWater);
    EXPECT_TRUE(Boats().empty());
    // Calling the spawner directly leaves out the tap handling, so the refusal comes from
    // SpawnBoat itself.
    EXPECT_FALSE(spawner->SpawnBoat({0, 1, 0}));

    // One purchase later the fight starts.
    SceneObject& unit = PlaceUnit(board, true, 0, {0, 0, 0});
    // This test never calls SaveArmy: the boat launched below gets its army from the unit
    // registered on the board here.
    board.AddBot(0, {0, 0, 0}, &unit, true);
    GameController::FightStart();
    EXPECT_EQ(fights, 1);
    EXPECT_TRUE(GameController::StartFight);
    EXPECT_EQ(spawner->opensLevelBoat, 1);
    Tap(kOnWater);
    EXPECT_EQ(Boats().size(), 1u);
}

}  // namespace
