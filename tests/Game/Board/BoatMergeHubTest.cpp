/*
 * Checks how a boat picks a free cell and keeps its full flag, with cells marked busy by hand and
 * no units on them. The flag is refreshed in two ways, by the lookup itself and by a check
 * scheduled on the first frame, and a locked boat takes part in neither.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Board/BoatMergeHub.h"
#include "Game/Board/Point.h"
#include "Game/Support/BoatFixture.h"

using namespace Engine;

namespace {

class BoatMergeHubTest : public GameTests::BoatTest {
protected:
    // Sets the flags straight on the cells, so nothing refreshes the boat's own flag yet. The list
    // must not be longer than boat.points, since the index is unchecked.
    static void Occupy(BoatMergeHub& boat, const std::vector<bool>& busy) {
        for (size_t i = 0; i < busy.size(); ++i) boat.points[i]->busy = busy[i];
    }
};

TEST_F(BoatMergeHubTest, FreeCellLookupAndTheFullFlag) {
    struct Case {
        std::vector<bool> cells;
        bool locked;
        int freeCell;  // index returned by GetFreePoint
        bool full;     // busy afterwards
    };
    // Cell 0 is also the answer when an unlocked boat is full, so callers must read the busy flag
    // to tell {true, true, true} from {false, false, false}.
    const Case cases[] = {
        {{false, false, false}, false, 0, false}, {{true, false, true}, false, 1, false},
        {{true, true, false}, false, 2, false},   {{true, true, true}, false, 0, true},
        {{true, true, true}, true, 0, false},     {{false, true, true}, true, 0, false},
    };
    MakeLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.cells) + (c.locked ? " locked" : ""));
        BoatMergeHub& boat = MakeBoardBoat(0);
        if (!c.locked) boat.Unlock();
        Occupy(boat, c.cells);
        EXPECT_EQ(boat.GetFreePoint(), boat.points[size_t(c.freeCell)].Get());
        EXPECT_EQ(boat.busy, c.full);
        // The delayed check of the first frame agrees; on a locked boat it leaves the flag alone.
        boat.busy = !c.full;
        // The flag was just inverted, so a check that never ran would show up here.
        Frames(20);
        EXPECT_EQ(boat.busy, c.locked ? !c.full : c.full);
        DestroyNow(&boat.sceneObject());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BoatMergeHubTest, ALockedBoatNeverBecomesFull) {
    MakeLevel();
    BoatMergeHub& boat = MakeBoardBoat(0);
    Occupy(boat, {true, true, true});
    Frames(30);
    boat.CheckAvailable();
    EXPECT_TRUE(boat.locked);
    EXPECT_FALSE(boat.busy);
    // The lookup can raise the flag too, hence the second look at it afterwards.
    EXPECT_EQ(boat.GetFreePoint(), boat.points[0].Get());
    EXPECT_FALSE(boat.busy);
}

TEST_F(BoatMergeHubTest, TheFirstFrameCheckRunsAFifthOfASecondLater) {
    MakeLevel();
    BoatMergeHub& boat = MakeBoardBoat(0);
    boat.Unlock();
    Occupy(boat, {true, true, true});
    Frames(1, 0.1);  // first frame: the check is scheduled
    // 0.15 s after scheduling is still short of 0.2 s; the next frame brings it to 0.25 s.
    Frames(1, 0.15);
    EXPECT_FALSE(boat.busy);
    Frames(1, 0.1);
    EXPECT_TRUE(boat.busy);
}

TEST_F(BoatMergeHubTest, UnlockShowsTheSpawnZoneAndHidesTheLock) {
    MakeLevel();
    BoatMergeHub& boat = MakeBoardBoat(0);
    SceneObject& zone = Make("SpawnZone", &boat.transform(), false);
    SceneObject& lock = Make("Lock", &boat.transform());
    boat.spawnZone = &zone;
    boat.lockSprite = &lock;
    EXPECT_TRUE(boat.locked);
    boat.Unlock();
    EXPECT_FALSE(boat.locked);
    EXPECT_TRUE(zone.IsActiveSelf());
    EXPECT_FALSE(lock.IsActiveSelf());
    EXPECT_EQ(boat.boatContainer.Get(), boat.sceneObject().Get<BoatContainer>());
}

TEST_F(BoatMergeHubTest, ABoatWithoutCellsIsReportedAndYieldsNoCell) {
    MakeLevel();
    BoatMergeHub& boat = MakeBoardBoat(0, 0);
    boat.Unlock();
    // Null is kept for a boat with no cells at all; a full boat still returns its first cell.
    EXPECT_EQ(boat.GetFreePoint(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "has no cells"), 1);
}

}  // namespace
