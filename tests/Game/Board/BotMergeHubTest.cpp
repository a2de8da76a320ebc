/*
 * Plays pointer drags and purchases on a board of boats and compares three views of the result:
 * the units on the cells, the saved armies and the objects themselves. A case saves its armies
 * first, then builds the board from them, acts through DragTo or the hub, and tears the board down
 * before the next case. The later tests add effects, ignored input, a long seeded sequence and the
 * authored unit templates.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Random.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Tweening/Tweening.h"
#include "Game/Support/BoardFixture.h"

using namespace Engine;
using GameTests::UnitSpec;
using HaldenScripts::GameController;

namespace {

// The first member is true for melee, the second is the level. M2 and R1 are the top levels here,
// so two of either do not merge.
constexpr UnitSpec M0{true, 0}, M1{true, 1}, M2{true, 2}, R0{false, 0}, R1{false, 1};

// Both numbers index cells[boat][cell].
struct Where {
    int boat, cell;
};

class BotMergeHubTest : public GameTests::BoardTest {
protected:
    // Every case starts from saved armies; the board ties them to their cells as a level load does.
    void BuildFrom(const std::vector<std::pair<UnitSpec, Where>>& units, int passedLevels = 10) {
        // Units are grouped by boat in the order given, and that order becomes the order of the
        // saved entries.
        std::vector<std::pair<UnitSpec, int>> armies[kBoats];
        for (const auto& [unit, where] : units) armies[where.boat].push_back({unit, where.cell});
        // Boats without units are saved as well, so an army left by an earlier case cannot come
        // back.
        for (int b = 0; b < kBoats; ++b) SaveArmy(b, armies[b]);
        // The armies must be in the store before this call, because the board is rebuilt from
        // them. Ten passed levels unlock all the boats.
        BuildBoard(passedLevels);
        Settle();
    }
};

// The four outcomes of a drop, and the cases where an equal unit is not merged.
TEST_F(BotMergeHubTest, ADropGoesBackMovesSwapsOrMerges) {
    struct Case {
        std::string name;
        UnitSpec dragged;                   // starts on boat 0, cell 0
        std::optional<std::pair<UnitSpec, Where>> other;
        std::optional<Where> target;        // none: dropped beside the board
        std::vector<Placed> board;          // afterwards
        Army armies[kBoats];                // afterwards, as saved
        std::optional<Where> draggedEndsOn; // none: merged away
    };
    // Saved entries keep their order when two units of one boat swap; only their cells change. M0
    // on cell 0 and R0 on cell 1 are saved as {M0, 1}, {R0, 0}. For equal units at the top level
    // the board looks the same before and after, so the saved order and draggedEndsOn are what
    // tell a swap from a drop that went back.
    const std::vector<Case> cases{
        {"no cell", M0, {}, {}, {{0, 0, M0}}, {{{M0, 0}}, {}, {}}, Where{0, 0}},
        {"own cell", M0, {}, Where{0, 0}, {{0, 0, M0}}, {{{M0, 0}}, {}, {}}, Where{0, 0}},
        {"free cell, same boat", R1, {}, Where{0, 4}, {{0, 4, R1}}, {{{R1, 4}}, {}, {}}, Where{0, 4}},
        {"free cell, other boat", M1, {{R0, {1, 1}}}, Where{2, 5}, {{1, 1, R0}, {2, 5, M1}},
         {{}, {{R0, 1}}, {{M1, 5}}}, Where{2, 5}},
        {"equal unit", M0, {{M0, {0, 1}}}, Where{0, 1}, {{0, 1, M1}}, {{{M1, 1}}, {}, {}}, {}},
        {"equal unit at the top level", M2, {{M2, {0, 1}}}, Where{0, 1}, {{0, 0, M2}, {0, 1, M2}},
         {{{M2, 1}, {M2, 0}}, {}, {}}, Where{0, 1}},
        {"equal ranged unit at the top level", R1, {{R1, {0, 3}}}, Where{0, 3}, {{0, 0, R1}, {0, 3, R1}},
         {{{R1, 3}, {R1, 0}}, {}, {}}, Where{0, 3}},
        {"other kind", M0, {{R0, {0, 1}}}, Where{0, 1}, {{0, 0, R0}, {0, 1, M0}}, {{{M0, 1}, {R0, 0}}, {}, {}},
         Where{0, 1}},
        {"other level", M0, {{M1, {0, 2}}}, Where{0, 2}, {{0, 0, M1}, {0, 2, M0}}, {{{M0, 2}, {M1, 0}}, {}, {}},
         Where{0, 2}},
        {"occupied cell, other boat", M0, {{R0, {1, 4}}}, Where{1, 4}, {{0, 0, R0}, {1, 4, M0}},
         {{{R0, 0}}, {{M0, 4}}, {}}, Where{1, 4}},
        {"equal unit, other boat", R0, {{R0, {2, 3}}}, Where{2, 3}, {{2, 3, R1}}, {{}, {}, {{R1, 3}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dragged unit comes first, so it is also the first entry of boat 0's saved army.
        std::vector<std::pair<UnitSpec, Where>> units{{c.dragged, {0, 0}}};
        if (c.other) units.push_back(*c.other);
        BuildFrom(units);
        ASSERT_NE(UnitAt(0, 0), nullptr);
        // A Ptr reads as null once its object is destroyed, which lets the merge cases be checked
        // after the drag; a raw pointer would dangle there.
        Ptr<BotMergeHub> dragged(UnitAt(0, 0));
        Ptr<BotMergeHub> other(c.other ? UnitAt(c.other->second.boat, c.other->second.cell) : nullptr);

        if (c.target)
            DragTo(*dragged, *cells[c.target->boat][c.target->cell]);
        else
            DragTo(*dragged, Vec3{-8, 0, 8});

        EXPECT_EQ(Board(), c.board);
        for (int b = 0; b < kBoats; ++b) EXPECT_EQ(SavedArmy(b), c.armies[b]) << "boat " << b;
        // Moves, swaps and returns keep the dragged object alive and put it exactly on its final
        // cell.
        if (c.draggedEndsOn) {
            ASSERT_NE(dragged, nullptr);
            EXPECT_EQ(dragged->currentPoint.Get(), cells[c.draggedEndsOn->boat][c.draggedEndsOn->cell]);
            EXPECT_LT(Vec3::Distance(dragged->transform().position(),
                                     cells[c.draggedEndsOn->boat][c.draggedEndsOn->cell]->transform().position()),
                      1e-4f);
        } else {
            // A merge destroys both units and puts a new object on the target cell, so neither old
            // pointer survives.
            EXPECT_EQ(dragged, nullptr);
            EXPECT_EQ(other, nullptr);
        }
        ExpectBoardConsistent();
        EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{});
        TearDownBoard();
    }
}

// What a merge and a purchase leave besides the board: the effects at the cell, the new unit's
// punch, and the merge camera's trip toward the new unit when the scene has one.
TEST_F(BotMergeHubTest, MergesAndPurchasesShowTheirEffectsAndAMergeSendsTheZoomCameraToTheNewUnit) {
    SceneObject& spark = Templates::Store().Create("MergeSpark");
    SceneObject& puff = Templates::Store().Create("SpawnPuff");
    for (bool withZoom : {true, false}) {
        SCOPED_TRACE(withZoom ? "with a zoom camera" : "without one");
        // The choice is made before the board is built, and zoom is looked at only after that.
        withZoomCamera = withZoom;
        // Both units stand on boat 2, which leaves cell 0 of boat 0 as the place for the purchase
        // below.
        BuildFrom({{R0, {2, 1}}, {R0, {2, 2}}});
        hub->mergeEffect = &spark;
        hub->spawnEffect = &puff;
        if (zoom) {
            zoom->isOn = true;
            zoom->zoomPosition = {0, 10, -5};
        }
        hub->SpawnNewUnit(true);
        // The copy is looked up before another frame runs, and it carries the template's name.
        SceneObject* puffCopy = Scene::FindByName("SpawnPuff");
        ASSERT_NE(puffCopy, nullptr);
        EXPECT_EQ(puffCopy->transform().position(), cells[0][0]->transform().position());

        DragTo(*UnitAt(2, 2), *cells[2][1]);
        BotMergeHub* merged = UnitAt(2, 1);
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(SpecOf(*merged), R1);
        // The punch must still be running when DragTo returns, so the helper may not run many
        // frames after the drop.
        EXPECT_TRUE(Tweening::IsTweening(merged->transform()));
        SceneObject* sparkCopy = Scene::FindByName("MergeSpark");
        ASSERT_NE(sparkCopy, nullptr);
        EXPECT_EQ(sparkCopy->transform().position(), cells[2][1]->transform().position());
        if (zoom) {
            Frames(30);  // the half-second move
            // zoomPosition.x is 0, so the camera is expected at the unit's own x.
            EXPECT_NEAR(zoom->transform().position().x, merged->transform().position().x, 1e-3f);
        }
        ExpectBoardConsistent();
        TearDownBoard();
    }
}

TEST_F(BotMergeHubTest, EnemyUnitsAndDragsAfterTheMergeStageAreIgnored) {
    for (bool enemy : {true, false}) {
        SCOPED_TRACE(enemy ? "enemy unit" : "after the merge stage");
        // The two units are equal and the drag ends on the second one, so an accepted drag would
        // merge them and change both the board and the save.
        BuildFrom({{M0, {0, 0}}, {M0, {0, 1}}});
        BotMergeHub* unit = UnitAt(0, 0);
        if (enemy)
            unit->botRoot->enemy = true;
        else
            GameController::MergeStage = false;
        const Vec3 start = unit->transform().position();
        const Vec2 from = camera->WorldToScreen(start).XY();
        // The drag is only queued here; the loop below plays it frame by frame.
        InputScript::Get().Drag(from, ScreenOverPlane(*unit, cells[0][1]->transform().position()), 4);
        for (int i = 0; i < 6; ++i) {
            Frames(1);
            // An exact comparison in each frame also catches a unit that is lifted for a moment
            // and put back.
            EXPECT_EQ(unit->transform().position(), start) << "frame " << i;
        }
        EXPECT_EQ(Board(), (std::vector<Placed>{{0, 0, M0}, {0, 1, M0}}));
        EXPECT_EQ(SavedArmy(0), (Army{{M0, 0}, {M0, 1}}));
        TearDownBoard();
    }
}

TEST_F(BotMergeHubTest, ADraggedUnitFollowsThePointerAtHeightPointNine) {
    BuildFrom({{R0, {1, 0}}});
    BotMergeHub* unit = UnitAt(1, 0);
    const Vec3 cell = cells[1][0]->transform().position();
    const Vec2 from = camera->WorldToScreen(cell).XY();
    const Vec3 goal{3, 0, 5};  // beside every cell
    // The pointer target is computed on the unit's drag plane rather than on the ground, since the
    // two project to different screen points.
    const Vec2 to = ScreenOverPlane(*unit, goal);
    InputScript& input = InputScript::Get().Press(from);
    // Eight equal steps with a wait before each spread the movement over frames: step 4 is
    // halfway, step 8 is the goal. The release comes one wait later.
    for (int i = 1; i <= 8; ++i) input.Wait().MoveTo(from + (to - from) * (float(i) / 8));
    input.Wait().Release(to);
    std::vector<float> xs;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        const Vec3 p = unit->transform().position();
        // This also skips a frame in which the release has already put the unit back on its cell.
        if (p == cell) continue;  // not yet past the drag threshold
        EXPECT_FLOAT_EQ(p.y, 0.9f) << "frame " << i;
        xs.push_back(p.x);
    }
    // Stops the test before front() and back() are called on an empty list, and asks for enough
    // samples to show a movement.
    ASSERT_GE(xs.size(), 4u);
    EXPECT_GT(xs.back(), xs.front());  // it went along with the pointer
    // Along the drag plane, the end of the drag put the unit above the goal.
    EXPECT_NEAR(xs.back(), goal.x, 0.05f);
    Frames(2);
    EXPECT_EQ(unit->transform().position(), cell);  // dropped beside every cell: back
}

// A stale full flag after a move out of a full boat: the freed cell takes the next purchase.
TEST_F(BotMergeHubTest, ABoatFreedByAMoveTakesPurchasesAgain) {
    BuildFrom({});
    // One purchase per cell fills boat 0 and raises its full flag, which the move below leaves
    // outdated.
    for (int i = 0; i < kCells; ++i) hub->SpawnNewUnit(true);
    ASSERT_TRUE(boats[0]->busy);
    DragTo(*UnitAt(0, 2), *cells[1][0]);
    ASSERT_EQ(UnitAt(0, 2), nullptr);
    // The purchase is ranged while all the others were melee, so R0 on cell 2 can only be the new
    // unit.
    hub->SpawnNewUnit(false);
    ASSERT_NE(UnitAt(0, 2), nullptr);
    EXPECT_EQ(SpecOf(*UnitAt(0, 2)), R0);
    ExpectBoardConsistent();
}

// Hundreds of seeded purchases and drags; the board stays consistent after every step and a
// reload rebuilds it as it was.
TEST_F(BotMergeHubTest, ARandomSequenceKeepsTheBoardConsistentAndAReloadRebuildsIt) {
    // A fixed seed makes a failing step repeatable.
    Random::Seed(2718);
    BuildFrom({});
    int merges = 0, swaps = 0, moves = 0;
    for (int step = 0; step < 400 && !HasFatalFailure(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        std::vector<BotMergeHub*> units = Scene::FindAll<BotMergeHub>();
        // About three steps in ten buy a unit. An empty board has nothing to drag, so it buys too,
        // and then no random number is drawn for the choice.
        if (units.empty() || Random::Range(0, 10) < 3) {
            hub->SpawnNewUnit(Random::Range(0, 2) == 0);
            Frames(1);
        } else {
            BotMergeHub* unit = units[size_t(Random::Range(0, int(units.size())))];
            Point* target = cells[Random::Range(0, kBoats)][Random::Range(0, kCells)];
            // Count and occupancy are read before the drag, because a merge destroys units that
            // the list still points to, and the drop changes the busy flags.
            const size_t before = units.size();
            const bool occupied = target->busy && target != unit->currentPoint.Get();
            DragTo(*unit, *target);
            // A merge turns two units into one, so a lower count marks it; an unchanged count
            // after a drop on another unit means a swap. A drop on the unit's own cell counts as a
            // move.
            if (!occupied) ++moves;
            else if (Scene::FindAll<BotMergeHub>().size() < before) ++merges;
            else ++swaps;
        }
        ExpectBoardConsistent();
        // The consistency checks may fail without ending the test, so the loop stops here and the
        // trace names the first bad step.
        if (HasFailure()) break;
    }
    // The sequence went through every outcome many times.
    EXPECT_GT(merges, 10);
    EXPECT_GT(swaps, 10);
    EXPECT_GT(moves, 10);

    // Board and saves are copied first, since Restart leaves only what is in the store.
    const std::vector<Placed> board = Board();
    Army armies[kBoats];
    for (int b = 0; b < kBoats; ++b) armies[b] = SavedArmy(b);
    Restart();
    BuildBoard();
    Settle();
    EXPECT_EQ(Board(), board);
    for (int b = 0; b < kBoats; ++b) EXPECT_EQ(SavedArmy(b), armies[b]) << "boat " << b;
    ExpectBoardConsistent();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The game's own unit templates on the board: bought, dragged by their capsule and merged.
class AuthoredUnitsOnTheBoardTest : public BotMergeHubTest {
protected:
    AuthoredUnitsOnTheBoardTest() { Assets::SetContentFolder(TARN_SOURCE_DIR "/content"); }
    ~AuthoredUnitsOnTheBoardTest() override {
        // The app is released while the content folder still points at the authored files. The
        // base class would do it only after this destructor, when the folder has already changed.
        app.reset();
        Assets::SetContentFolder("");
    }
};

TEST_F(AuthoredUnitsOnTheBoardTest, AreBoughtDraggedAndMerged) {
    // The authored templates replace the catalogue entries before any unit is built. Level 2 is
    // loaded although the test only reaches level 1.
    for (int level = 0; level < 3; ++level) {
        catalogue->unitsMelee[size_t(level)].bot = ContentLoader::LoadTemplate("Units/Melee_" + std::to_string(level));
        ASSERT_TRUE(catalogue->unitsMelee[size_t(level)].bot);
    }
    BuildFrom({});
    hub->SpawnNewUnit(true);
    hub->SpawnNewUnit(true);
    ASSERT_NE(UnitAt(0, 1), nullptr);
    // The first drag is a plain move to a free cell, the second starts from there, so a unit must
    // stay draggable after it was dropped.
    DragTo(*UnitAt(0, 0), *cells[0][2]);
    ASSERT_NE(UnitAt(0, 2), nullptr);
    DragTo(*UnitAt(0, 2), *cells[0][1]);
    BotMergeHub* merged = UnitAt(0, 1);
    ASSERT_NE(merged, nullptr);
    // The object's name shows that the merged unit was made from the level 1 template.
    EXPECT_EQ(merged->sceneObject().name(), "Melee_1");
    EXPECT_EQ(Board(), (std::vector<Placed>{{0, 1, M1}}));
    EXPECT_EQ(SavedArmy(0), (Army{{M1, 1}}));
    ExpectBoardConsistent();
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
