/*
 * Tests the fight one rule at a time: choosing a target, the reach of an attack, blows, shots, and
 * buildings that burn and fall. The fixture puts units and buildings at chosen places, and the
 * tables run one test body over many rows, often with distances just on either side of a limit.
 * Some tests let the frames drive search and animation, while others write the target or the enemy
 * count directly and call the attack themselves, so that a single rule decides the result. A first
 * frame usually runs before any state is overwritten.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Math/Quat.h"
#include "Game/Support/UnitFixture.h"

using namespace Engine;
using GameTests::UnitSpec;
using HaldenScripts::GameController;
using Kind = BotRoot::AttackType;

namespace {

// isfinite is false for infinities as well as for NaN, so one bad component is enough to fail the
// whole vector or rotation.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

class CombatTest : public GameTests::UnitTest {
protected:
    // Called after a first frame has run on the units. MergeStage is cleared last, after
    // FightStart, as the full battle test does too.
    void StartFight() {
        SaveOneUnitArmy();
        GameController::FightStart();
        GameController::MergeStage = false;
    }
    static Quat FacingX() { return Quat::Looking({1, 0, 0}); }
    // No blows or shots of its own from the animation: the test fires by hand.
    static void Quiet(BotRoot& bot) { bot.animator->SetEnabled(false); }
};

// ---- Target search ----------------------------------------------------------------------------

struct SearchRow {
    const char* name;
    bool searcherIsEnemy;
    // The searcher stands at the origin, so the length of each position is its distance.
    std::vector<Vec3> units;
    // May be shorter than units, since the test walks this list by its own size: an empty list
    // leaves every unit alive. It must not be longer, or the loop would index past the units. The
    // destroyed list follows the same rule.
    std::vector<bool> dead;
    int chosenUnit;  // index into units, -1 for none
    std::vector<Vec3> buildings = {};
    std::vector<bool> destroyed = {};
    int chosenBuilding = -1;
};

class SearchTable : public CombatTest, public ::testing::WithParamInterface<SearchRow> {};

// Places the searcher at the origin and the candidates on the opposite side, then lets the regular
// search run and compares its choice. A row's expected index refers to creation order, which is
// also the order in which landed player units join the list.
TEST_P(SearchTable, ChoosesTheClosestLivingTargetWithinReach) {
    const SearchRow& row = GetParam();
    Level(/*noBuilding=*/false);
    BotRoot& searcher = Unit(Group(row.searcherIsEnemy, true), {Kind::melee, 0, {0, 0, 0}});
    Transform& others = Group(!row.searcherIsEnemy, true);
    std::vector<BotRoot*> units;
    for (Vec3 p : row.units) units.push_back(&Unit(others, {Kind::melee, 0, p}));
    std::vector<Building*> buildings;
    for (Vec3 p : row.buildings) buildings.push_back(&MakeBuilding(p));
    Frames(1);
    for (size_t i = 0; i < units.size(); ++i) {
        if (!row.searcherIsEnemy) continue;
        units[i]->AddGreenToList();  // player units become targets once landed
    }
    // The flag is set directly, without dealing damage, so the dead unit is still in the scene at
    // its place and the search itself has to pass over it.
    for (size_t i = 0; i < row.dead.size(); ++i) units[i]->dead = row.dead[i];
    GameController::SpawnFirstBoat();  // the buildings join the list
    for (size_t i = 0; i < row.destroyed.size(); ++i) buildings[i]->destroyed = row.destroyed[i];

    Frames(7);  // past one search
    BotFightHub& fight = *searcher.botFight;
    EXPECT_EQ(fight.CurrentEnemy(), row.chosenUnit < 0 ? nullptr : units[size_t(row.chosenUnit)]);
    EXPECT_EQ(fight.CurrentBuilding(), row.chosenBuilding < 0 ? nullptr : buildings[size_t(row.chosenBuilding)]);
}

// Positions {3, 0, 4} and {-5, 0, 0} are both exactly 5 away, since 9 + 16 = 25, and swapping them
// shows that order alone breaks the tie. The reach rows only bracket the limit: 31.6 is accepted
// and 32 is not.
INSTANTIATE_TEST_SUITE_P(
    Combat, SearchTable,
    ::testing::Values(
        SearchRow{"ATieGoesToTheEarlierEntry", false, {{3, 0, 4}, {-5, 0, 0}}, {}, 0},
        SearchRow{"ATieGoesToTheEarlierEntryWhicheverItIs", false, {{-5, 0, 0}, {3, 0, 4}}, {}, 0},
        SearchRow{"TheClosestOfSeveral", false, {{10, 0, 0}, {4, 0, 3}, {7, 0, 0}}, {}, 1},
        SearchRow{"JustInsideTheReach", false, {{31.6f, 0, 0}}, {}, 0},
        SearchRow{"ThirtyTwoAwayIsNeverChosen", false, {{32, 0, 0}, {0, 0, -40}}, {}, -1},
        SearchRow{"ANearerDeadUnitIsSkipped", false, {{2, 0, 0}, {6, 0, 0}}, {true, false}, 1},
        SearchRow{"EnemiesSearchTheLandedPlayerUnits", true, {{9, 0, 0}, {0, 0, 3}}, {}, 1},
        SearchRow{"PlayerUnitsAlsoChooseABuilding", false, {}, {}, -1, {{12, 0, 0}, {0, 0, 8}}, {}, 1},
        SearchRow{"ADestroyedBuildingIsSkipped", false, {}, {}, -1, {{5, 0, 0}, {9, 0, 0}}, {true, false}, 1},
        SearchRow{"ABuildingThirtyTwoAwayIsNeverChosen", false, {}, {}, -1, {{32, 0, 0}}, {}, -1},
        SearchRow{"EnemiesNeverChooseBuildings", true, {}, {}, -1, {{3, 0, 0}}, {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A search that finds nobody suitable leaves the old target in place, even one that is dead or too
// far away. Code that uses the current enemy therefore has to check for itself whether it can
// still be attacked.
TEST_F(CombatTest, ALostTargetIsKeptUntilAnotherQualifies) {
    Level();
    BotRoot& searcher = Unit(Group(false), {Kind::melee, 0, {0, 0, 0}});
    Transform& reds = Group(true, true);
    BotRoot& first = Unit(reds, {Kind::melee, 0, {5, 0, 0}});
    Frames(8);
    BotFightHub& fight = *searcher.botFight;
    ASSERT_EQ(fight.CurrentEnemy(), &first);

    first.transform().SetPosition({40, 0, 0});  // out of reach
    Frames(7);
    EXPECT_EQ(fight.CurrentEnemy(), &first);
    first.dead = true;
    Frames(7);
    EXPECT_EQ(fight.CurrentEnemy(), &first);

    // At 20 the new unit is within reach, and the old target is both dead and 40 away, so this is
    // the first search with something to switch to. The extra frame allows for the new unit's own
    // first frame.
    BotRoot& second = Unit(reds, {Kind::melee, 0, {20, 0, 0}});
    Frames(8);
    EXPECT_EQ(fight.CurrentEnemy(), &second);
}

// Searches of one tick share a copy of the list; whatever changes between two of them is seen.
TEST_F(CombatTest, EachSearchSeesTheListAndThePositionsAsTheyStandAtThatMoment) {
    Level();
    BotRoot& searcher = Unit(Group(false), {Kind::melee, 0, {0, 0, 0}});
    BotRoot& other = Unit(Group(false), {Kind::melee, 0, {0, 0, 1}});
    Transform& reds = Group(true, true);
    BotRoot& a = Unit(reds, {Kind::melee, 0, {5, 0, 0}});
    BotRoot& b = Unit(reds, {Kind::melee, 0, {10, 0, 0}});
    BotRoot& c = Unit(reds, {Kind::melee, 0, {3, 0, 0}});
    Frames(1);
    // The list is written by hand and leaves out c, although at distance 3 it is the nearest. That
    // keeps it in reserve for the replacement further down.
    gc->enemyList = {&a, &b};
    BotFightHub& fight = *searcher.botFight;

    // From here on no frame runs, so all these searches fall in the same tick. A result or
    // position remembered from an earlier call would show up as a wrong choice.
    fight.SearchTargets();
    EXPECT_EQ(fight.CurrentEnemy(), &a);
    a.transform().SetPosition({20, 0, 0});
    fight.SearchTargets();
    EXPECT_EQ(fight.CurrentEnemy(), &b);
    a.transform().SetPosition({5, 0, 0});
    // The other searcher stands at {0, 0, 1} and finds a about 5.1 away against about 10 for b. It
    // does not search again, so it still holds a at the end, although a has died since.
    other.botFight->SearchTargets();  // another searcher in between
    a.dead = true;
    fight.SearchTargets();
    EXPECT_EQ(fight.CurrentEnemy(), &b);
    // A check that compared only the length of the list would miss this swap and go on offering b.
    gc->enemyList[1] = &c;  // same length, another unit
    fight.SearchTargets();
    EXPECT_EQ(fight.CurrentEnemy(), &c);
    // The test removes the unit but not its entry, then appends b. The next search has to get past
    // a dead unit and a removed one before it reaches b.
    DestroyNow(&c.sceneObject());
    gc->enemyList.emplace_back(&b);
    fight.SearchTargets();
    EXPECT_EQ(fight.CurrentEnemy(), &b);
    EXPECT_EQ(other.botFight->CurrentEnemy(), &a);
}

// ---- Range checks -----------------------------------------------------------------------------

struct RangeRow {
    const char* name;
    Kind kind;
    bool building;
    float distance;
    int enemiesLeft;
    bool inRange;
};

class RangeTable : public CombatTest, public ::testing::WithParamInterface<RangeRow> {};

// Writes the target straight into the fight component, so the outcome depends on distance and
// enemy count and not on the search. The attack flag, the animator's bool and the building flag
// must agree after a few frames.
TEST_P(RangeTable, StrictlyWithinTheReachOfItsKind) {
    const RangeRow& row = GetParam();
    Level(/*noBuilding=*/false);
    BotRoot& bot = Unit(Group(false), {row.kind, 0, {0, 0, 0}});
    BotRoot* enemy = row.building ? nullptr : &Unit(Group(true, true), {Kind::melee, 0, {row.distance, 0, 0}});
    Building* building = row.building ? &MakeBuilding({row.distance, 0, 0}) : nullptr;
    Frames(1);
    // Building rows need 0 here, because a living enemy rules out attacking a building. The last
    // row shows it: the building is only 1 away, yet a count of 1 keeps the unit out of range.
    gc->countEnemy = row.enemiesLeft;
    BotFightHub& fight = *bot.botFight;
    fight._closestEnemy = enemy;
    fight._closestBuilding = building;
    Frames(3);

    EXPECT_EQ(fight.attackRange, row.inRange);
    EXPECT_EQ(Animator(bot).GetBool("Attack"), row.inRange);
    EXPECT_EQ(fight._attackbuilding, row.building && row.inRange);
}

INSTANTIATE_TEST_SUITE_P(Combat, RangeTable,
                         ::testing::Values(RangeRow{"MeleeAtOnePointSixIsOut", Kind::melee, false, 1.6f, 1, false},
                                           RangeRow{"MeleeAtOnePointFiftyNineIsIn", Kind::melee, false, 1.59f, 1, true},
                                           RangeRow{"RangedJustUnderTenIsIn", Kind::range, false, 9.99f, 1, true},
                                           RangeRow{"RangedAtTenIsOut", Kind::range, false, 10, 1, false},
                                           RangeRow{"MeleeBuildingJustUnderThreeIsIn", Kind::melee, true, 2.99f, 0, true},
                                           RangeRow{"MeleeBuildingAtThreeIsOut", Kind::melee, true, 3, 0, false},
                                           RangeRow{"RangedBuildingJustUnderTenIsIn", Kind::range, true, 9.99f, 0, true},
                                           RangeRow{"RangedBuildingAtTenIsOut", Kind::range, true, 10, 0, false},
                                           RangeRow{"NoBuildingWhileAnEnemyLives", Kind::melee, true, 1, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatTest, InRangeAUnitHoldsStillAndTurnsAtMostOneHundredDegreesASecondLevelWithTheGround) {
    Island();
    Level();
    BotRoot& bot = Unit(Group(false), {Kind::melee, 0, {0, 0, 0}});
    // Behind it and a little above.
    BotRoot& enemy = Unit(Group(true, true), {Kind::melee, 0, {0, 0.5f, -1.2f}});
    Frames(1);
    StartFight();
    Agent(bot).SetEnabled(true);
    Frames(1);
    Agent(bot).SetDestination({0, 0, 10});  // pulled away by navigation, held by the attack
    // The enemy is sqrt(1.2 * 1.2 + 0.5 * 0.5) = 1.3 away, inside the melee reach that ends at
    // 1.6, so the unit stops and turns instead of following its path.
    bot.botFight->_closestEnemy = &enemy;
    const Quat start = bot.transform().rotation();
    Frames(1);
    // One frame at 100 degrees a second turns 100 / 60, about 1.67 degrees. A larger step would
    // mean the turn is not limited.
    EXPECT_NEAR(Quat::Angle(start, bot.transform().rotation()), 100.0f / 60, 0.01f);
    const Vec3 held = bot.transform().position();
    // 1.8 s is 108 frames, so 150 leave time to spare. The enemy is half a unit higher, so a unit
    // that aimed straight at it would tilt upwards; the check on forward().y rules that out.
    Frames(150);  // 180 degrees take 1.8 s
    EXPECT_TRUE(Vec3::Distance(bot.transform().forward(), {0, 0, -1}) < 1e-3f);
    EXPECT_NEAR(bot.transform().forward().y, 0, 1e-5f);
    EXPECT_LT(Vec3::Distance(bot.transform().position(), held), 0.05f);
    EXPECT_TRUE(Animator(bot).GetBool("Attack"));

    enemy.transform().SetPosition({0, 0, -20});
    Frames(2);
    EXPECT_FALSE(bot.botFight->attackRange);
    EXPECT_FALSE(Animator(bot).GetBool("Attack"));
}

TEST_F(CombatTest, TheFirstFrameGivesEachAgentAnAvoidancePriorityWhetherOnOrOff) {
    Level();
    // The draws are gathered and compared as a group, because one unit may draw 50 by chance,
    // while four in a row are very unlikely to.
    std::vector<int> priorities;
    for (bool enemy : {false, true, false, true}) {
        BotRoot& bot = Unit(Group(enemy), {Kind::melee, 0, {}});
        Frames(1);
        priorities.push_back(Agent(bot).avoidancePriority());
        EXPECT_GE(priorities.back(), 0);
        EXPECT_LE(priorities.back(), 9999);
    }
    // The authored 50 is replaced by a draw for every unit.
    EXPECT_NE(priorities, std::vector<int>(4, 50));
}

// ---- Blows ------------------------------------------------------------------------------------

TEST_F(CombatTest, TheAttackAnimationLandsBlowsWithTheAttackersDamageAndItsSidesHitEffect) {
    Island();
    Level();
    for (bool attackerIsEnemy : {false, true}) {
        SCOPED_TRACE(attackerIsEnemy ? "enemy attacks" : "player attacks");
        BotRoot& attacker = Unit(Group(attackerIsEnemy, true), {Kind::melee, 1, {0, 0, 0}});  // 15 per blow
        BotRoot& victim = Unit(Group(!attackerIsEnemy, true), {Kind::melee, 0, {5, 0, 0}});
        Frames(1);
        StartFight();
        // An enemy attacker finds player units through the list they join on landing, so a player
        // victim has to be added by hand.
        if (attackerIsEnemy) victim.AddGreenToList();
        // At a distance of 5 the victim is found but is out of melee reach. The attack has
        // therefore not begun when the victim is moved, and the frames counted below start with
        // the first swing.
        Frames(100);
        EXPECT_EQ(attacker.botFight->CurrentEnemy(), &victim);
        EXPECT_FALSE(Animator(attacker).GetBool("Attack"));
        victim.transform().SetPosition({1.2f, 0, 0});
        // The loop stops at the first loss of health, so 100 - 15 = 85 proves that a single blow
        // landed. The limit of 60 frames ends the wait if none does.
        int frames = 0;
        while (victim.health->CurrentPoints() == 100 && frames < 60) Frames(1), ++frames;
        EXPECT_EQ(victim.health->CurrentPoints(), 100 - 15);
        EXPECT_NEAR(frames, 30, 2);  // half-way through the first swing
        ParticleEffect* own = (attackerIsEnemy ? attacker.redHit : attacker.blueHit).Get();
        ParticleEffect* other = (attackerIsEnemy ? attacker.blueHit : attacker.redHit).Get();
        EXPECT_TRUE(own->IsPlaying());
        EXPECT_FALSE(other->IsPlaying());
        // Both units go before the second pass, which would otherwise start with extra targets
        // standing around the origin.
        DestroyNow(&attacker.sceneObject());
        DestroyNow(&victim.sceneObject());
    }
}

struct BlowRow {
    const char* name;
    int enemiesLeft;
    bool attackingBuilding;  // it had started on the building before
    bool removeBuilding;
    // Not compared in the row that removes the building, as there is nothing left to read.
    float buildingPoints;    // after the blow
};

class BuildingBlowTable : public CombatTest, public ::testing::WithParamInterface<BlowRow> {};

// Calls the blow by name, without waiting for a swing, and looks at what it did to the building.
// The hit effect is expected in each row, even when no damage is dealt.
TEST_P(BuildingBlowTable, ABlowOnABuildingLandsOnlyWhenNoEnemyUnitIsLeft) {
    const BlowRow& row = GetParam();
    Level(/*noBuilding=*/false);
    BotRoot& bot = Unit(Group(false), {Kind::melee, 0, {0, 0, 0}});  // 10 per blow
    Building& building = MakeBuilding({2, 0, 0});
    Ptr<Building> alive(&building);
    Frames(1);
    gc->countEnemy = row.enemiesLeft;
    bot.botFight->_closestBuilding = &building;
    bot.botFight->_attackbuilding = row.attackingBuilding;
    // This frame lets the range check see the building, which at 2 is inside the melee reach of
    // just under 3. So the first row can start with the flag off and still land its blow for 10.
    Frames(1);
    // Removal comes after that frame, so the blow meets a target that was chosen and then
    // vanished. It must deal nothing and log no exception.
    if (row.removeBuilding) DestroyNow(&building.sceneObject());

    bot.sceneObject().Call("Attack");  // as the animation's event does
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    EXPECT_TRUE(bot.blueHit->IsPlaying());  // the hit effect plays whatever was struck
    if (Building* b = alive.Get()) {
        EXPECT_EQ(b->_health->CurrentPoints(), row.buildingPoints);
    }
    EXPECT_EQ(alive == nullptr, row.removeBuilding);
}

INSTANTIATE_TEST_SUITE_P(Combat, BuildingBlowTable,
                         ::testing::Values(BlowRow{"NoEnemyLeft", 0, false, false, 90},
                                           BlowRow{"AnEnemyLeft", 1, true, false, 100},
                                           BlowRow{"TheBuildingWasRemoved", 0, true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatTest, WhileAnEnemyLivesARangedUnitShootsOnlyAtUnits) {
    Level(/*noBuilding=*/false);
    BotRoot& archer = Unit(Group(false), {Kind::range, 0, {0, 0, 0}});
    BotRoot& enemy = Unit(Group(true, true), {Kind::melee, 0, {6, 0, 0}});
    Building& building = MakeBuilding({0, 0, 6});
    Frames(1);
    gc->GetEnemyCount();
    archer.botFight->_closestEnemy = &enemy;
    archer.botFight->_closestBuilding = &building;
    // The flag claims an attack on the building is under way, yet the shot must still go to the
    // unit while an enemy is counted.
    archer.botFight->_attackbuilding = true;
    archer.botFight->RangeAttack();
    std::vector<ProjectileHub*> shots = Scene::FindAll<ProjectileHub>();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->target.Get(), &enemy.transform());

    // The first shot is removed so that the next lookup finds just the new one.
    for (ProjectileHub* s : shots) DestroyNow(&s->sceneObject());
    gc->countEnemy = 0;
    enemy.dead = true;  // a dead unit is not shot at
    archer.botFight->RangeAttack();
    shots = Scene::FindAll<ProjectileHub>();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->target.Get(), &building.transform());
    EXPECT_EQ(shots[0]->_damage, archer.damage);
    EXPECT_FALSE(shots[0]->_enemyAttack);
}

// ---- Projectiles ------------------------------------------------------------------------------

struct ShotRow {
    const char* name;
    bool shooterIsEnemy;
    bool inPathIsShootersSide;
    bool inPathIsDead;
    bool targetHit;  // the aimed-at unit takes the damage
    bool inPathHit;
};

class ShotTable : public CombatTest, public ::testing::WithParamInterface<ShotRow> {};

// Lines up shooter, a unit at 2 and the aimed-at unit at 3.5, so the shot has to cross the middle
// one. That unit may be of either side, alive or dead, and the row says which of the two loses
// health.
TEST_P(ShotTable, AShotPassesItsOwnSideAndEndsOnTheFirstUnitOfTheOther) {
    const ShotRow& row = GetParam();
    Level();
    BotRoot& archer = Unit(Group(row.shooterIsEnemy, true), {Kind::range, 0, {0, 0, 0}});  // 8 per shot
    archer.transform().SetRotation(FacingX());
    BotRoot& target = Unit(Group(!row.shooterIsEnemy, true), {Kind::melee, 0, {3.5f, 0, 0}});
    // Equal values mean an enemy in the path. For a player's shot, shooterIsEnemy is false: "own
    // side" true gives false, a player unit, and "own side" false gives true, an enemy unit.
    const bool pathEnemy = row.inPathIsShootersSide == row.shooterIsEnemy;
    BotRoot& inPath = Unit(Group(pathEnemy, true), {Kind::melee, 0, {2.0f, 0, 0}});
    for (BotRoot* b : {&archer, &target, &inPath}) Quiet(*b);
    Frames(1);
    StartFight();
    Frames(100);  // the enemies have grown back
    // Marked dead only after the waiting frames, so the body is in place at full health. It still
    // stops the shot, which is why neither unit loses points in that row.
    inPath.dead = row.inPathIsDead;
    archer.botFight->_closestEnemy = &target;
    archer.botFight->RangeAttack();
    Ptr<ProjectileHub> shot = Scene::FindFirst<ProjectileHub>();
    ASSERT_TRUE(shot);

    for (int i = 0; i < 120 && shot; ++i) Frames(1);
    EXPECT_EQ(shot, nullptr);  // it ended on a unit rather than lying at the aim point
    // One shot takes 8, so 92 also shows that the shot struck once and not on several frames in a
    // row.
    EXPECT_EQ(target.health->CurrentPoints(), row.targetHit ? 92 : 100);
    EXPECT_EQ(inPath.health->CurrentPoints(), row.inPathHit ? 92 : 100);
}

INSTANTIATE_TEST_SUITE_P(Combat, ShotTable,
                         ::testing::Values(ShotRow{"PlayerShotPassesAPlayerUnit", false, true, false, true, false},
                                           ShotRow{"EnemyShotPassesAnEnemyUnit", true, true, false, true, false},
                                           ShotRow{"PlayerShotEndsOnAnotherEnemy", false, false, false, false, true},
                                           ShotRow{"EnemyShotEndsOnAnotherPlayerUnit", true, false, false, false, true},
                                           ShotRow{"ADeadUnitEndsItWithoutDamage", false, false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatTest, AShotAtABuildingPassesOtherBuildingsAndHitsOnlyItsTarget) {
    Level(/*noBuilding=*/false);
    BotRoot& archer = Unit(Group(false), {Kind::range, 0, {0, 0, 0}});
    archer.transform().SetRotation(FacingX());
    Building& near = MakeBuilding({3, 0, 0}, 100, "Near");
    Building& aimed = MakeBuilding({7, 0, 0}, 100, "Aimed");
    Frames(1);
    Quiet(archer);
    gc->countEnemy = 0;
    // Both buildings lie on the line of fire with the wrong one nearer, so the shot has to pass
    // through it at 3 to reach its target at 7.
    archer.botFight->_closestBuilding = &aimed;
    archer.botFight->_attackbuilding = true;
    archer.botFight->RangeAttack();
    Ptr<ProjectileHub> shot = Scene::FindFirst<ProjectileHub>();
    ASSERT_TRUE(shot);
    for (int i = 0; i < 120 && shot; ++i) Frames(1);
    EXPECT_EQ(shot, nullptr);
    EXPECT_EQ(near._health->CurrentPoints(), 100);
    EXPECT_EQ(aimed._health->CurrentPoints(), 92);
}

TEST_F(CombatTest, AShotWhoseTargetIsGoneFliesToTheLastAimPointHarmlesslyAndLiesTwoSeconds) {
    Level();
    BotRoot& archer = Unit(Group(false), {Kind::range, 0, {0, 0, 0}});
    archer.transform().SetRotation(FacingX());
    Transform& reds = Group(true, true);
    BotRoot& target = Unit(reds, {Kind::melee, 0, {8, 0, 0}});
    BotRoot& bystander = Unit(reds, {Kind::melee, 0, {7, 0, 0}});
    Frames(1);
    Quiet(archer);
    StartFight();
    Frames(100);
    archer.botFight->_closestEnemy = &target;
    archer.botFight->RangeAttack();
    Ptr<ProjectileHub> shot = Scene::FindFirst<ProjectileHub>();
    ASSERT_TRUE(shot);
    Frames(3);
    // The target vanishes in mid-flight, so from here the shot has just its last aim point, one
    // unit above where the target stood. The bystander at 7 lies on the way and must not be hurt.
    DestroyNow(&target.sceneObject());

    int frames = 0;
    while (shot && shot->move_flag && frames < 120) Frames(1), ++frames;
    ASSERT_TRUE(shot);
    EXPECT_FALSE(shot->move_flag);
    EXPECT_LT(Vec3::Distance(shot->transform().position(), {8, 1, 0}), 0.5f);
    EXPECT_EQ(shot->_physicsBody->constraints(), BodyLock::None);  // left to physics
    EXPECT_EQ(bystander.health->CurrentPoints(), 100);
    Frames(110);  // 1.83 s
    EXPECT_TRUE(shot);
    // 110 + 12 = 122 frames make about 2.03 s, so the two checks close in on the two seconds from
    // both sides.
    Frames(12);
    EXPECT_EQ(shot, nullptr);
    EXPECT_EQ(bystander.health->CurrentPoints(), 100);
}

struct PitchRow {
    float distance;
    float launch;
    float pitch;
};

TEST(ProjectilePitch, FollowsTheShareOfTheWayLeftAndIsNeverNotANumber) {
    // The pitch is 45 degrees times the share of the way left, held to 42, with a minus sign for
    // upwards. Half-way gives 0.5 * 45 = 22.5, while 42 / 45 * 45 lands right on the limit. The
    // last two rows have a launch distance of 0, where a plain division would give NaN for 0 / 0
    // and infinity for 3 / 0.
    const PitchRow rows[] = {
        {10, 10, -42},          // at launch: 42 degrees up, not 45
        {42, 45, -42},          // the clamp still holds
        {5, 10, -22.5f},        // half-way
        {1, 10, -4.5f},
        {0, 10, 0},             // arrived: the line of sight
        {12, 10, -42},          // further than at launch: the whole arc
        {0, 0, 0},              // launched at its aim point
        {3, 0, -42},            // a launch distance of 0 with some way left
    };
    for (const PitchRow& r : rows) {
        const float pitch = ProjectileHub::PitchFor(r.distance, r.launch);
        EXPECT_FALSE(std::isnan(pitch)) << r.distance << " / " << r.launch;
        EXPECT_FLOAT_EQ(pitch, r.pitch) << r.distance << " / " << r.launch;
    }
}

TEST_F(CombatTest, AShotRisesFortyTwoDegreesAndFlattensAsItCloses) {
    Level();
    BotRoot& archer = Unit(Group(false), {Kind::range, 0, {0, 0, 0}});
    archer.transform().SetRotation(FacingX());
    BotRoot& target = Unit(Group(true, true), {Kind::melee, 0, {20, 0, 0}});
    Frames(1);
    Quiet(archer);
    archer.botFight->_closestEnemy = &target;
    archer.botFight->RangeAttack();
    Ptr<ProjectileHub> shot = Scene::FindFirst<ProjectileHub>();
    ASSERT_TRUE(shot);
    EXPECT_NEAR(shot->distanceToTarget, 19.5f, 1e-4f);  // from the bow to the chest

    // The y of a unit vector is the sine of its elevation, so the difference of the two angles is
    // how far the shot points above the line to the target, in degrees. The clamp keeps a
    // forward.y that rounding pushed past 1 from turning asin into NaN.
    auto pitchAboveSight = [&] {
        const Vec3 sight = (Vec3{20, 1, 0} - shot->transform().position()).Normalized();
        const Vec3 f = shot->transform().forward();
        return std::asin(std::clamp(f.y, -1.0f, 1.0f)) * 57.29578f - std::asin(sight.y) * 57.29578f;
    };
    Frames(1);
    EXPECT_NEAR(pitchAboveSight(), 42, 0.5f);
    // Starts well above the expected 42 so that the first sample passes the comparison.
    float last = 90;
    bool flattened = true;
    // The shot may be removed on impact, so the pointer is tested before the flag is read.
    while (shot && shot->move_flag) {
        const float p = pitchAboveSight();
        flattened = flattened && p <= last + 0.05f;  // measured after the step, so a little noisy
        last = p;
        Frames(1);
    }
    EXPECT_TRUE(flattened);
    EXPECT_LT(last, 3);
}

TEST_F(CombatTest, AShotLaunchedAtItsAimPointArrivesWithoutNotANumber) {
    Level();
    BotRoot& target = Unit(Group(true, true), {Kind::melee, 0, {4, 0, 0}});
    Frames(1);
    // The aim point is one unit above the target's position, so the shot starts exactly there and
    // the distance to cover is 0.
    ProjectileHub* shot = Instantiate(*arrow, Vec3{4, 1, 0}, Quat::Identity());
    Ptr<ProjectileHub> held(shot);
    shot->StartMove(&target.transform(), 5, false);
    EXPECT_EQ(shot->distanceToTarget, 0);
    Frames(2);
    // Checked before the reads below, which need the shot to still exist after arriving.
    ASSERT_TRUE(held);
    EXPECT_FALSE(held->move_flag);
    EXPECT_TRUE(Finite(held->transform().position()));
    EXPECT_TRUE(Finite(held->transform().rotation()));
}

// ---- Buildings --------------------------------------------------------------------------------

struct FireRow {
    const char* name;
    float points;
    // Applied in order, and their sum is what counts: 10, 15 and 40 leave 35 of 100.
    std::vector<float> hits;
    bool smallFire;
    bool bigFire;
};

class FireTable : public CombatTest, public ::testing::WithParamInterface<FireRow> {};

// The limits are points left, not a share of the full health. With 200 points, 130 of damage
// leaves 70: the small fire burns, but the big one does not, although 70 is just 35 percent.
// Exactly 80 and exactly 40 already light their fires.
TEST_P(FireTable, FiresStartAtEightyAndFortyPointsLeft) {
    const FireRow& row = GetParam();
    Level(false);
    Building& building = MakeBuilding({}, row.points);
    Frames(1);
    for (float hit : row.hits) building.Damaged(hit);
    EXPECT_EQ(building.smallFire->IsPlaying(), row.smallFire);
    EXPECT_EQ(building.bigFire->IsPlaying(), row.bigFire);
}

INSTANTIATE_TEST_SUITE_P(Combat, FireTable,
                         ::testing::Values(FireRow{"NinetyOfAHundred", 100, {10}, false, false},
                                           FireRow{"SeventyFive", 100, {10, 15}, true, false},
                                           FireRow{"ThirtyFive", 100, {10, 15, 40}, true, true},
                                           FireRow{"ExactlyEighty", 100, {20}, true, false},
                                           FireRow{"ExactlyForty", 100, {60}, true, true},
                                           FireRow{"HundredFiftyOfTwoHundred", 200, {50}, false, false},
                                           FireRow{"SeventyOfTwoHundred", 200, {130}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatTest, TheLastBuildingToFallWithNoEnemyLeftWinsAndEachLeavesItsCoins) {
    Level(/*noBuilding=*/false);
    Building& first = MakeBuilding({0, 0, 0}, 100, "First");
    Building& second = MakeBuilding({10, 0, 0}, 50, "Second");
    // The effect and the building are held separately, because the effect is expected to outlive
    // the building it came with.
    Ptr<ParticleEffect> coins(first.coinsEffect.Get());
    Ptr<Building> firstAlive(&first);
    Frames(1);
    gc->GetEnemyCount();
    GameController::SpawnFirstBoat();
    ASSERT_EQ(gc->countBuilding, 2);

    first.Damaged(100);  // nothing burns on the killing blow
    EXPECT_TRUE(first.destroyed);
    EXPECT_FALSE(first.smallFire->IsPlaying());
    EXPECT_FALSE(gc->win);
    Frames(1);
    EXPECT_EQ(firstAlive, nullptr);  // the health removed it
    ASSERT_TRUE(coins);               // but its coins stay in the world
    EXPECT_EQ(coins->transform().parent(), nullptr);
    EXPECT_TRUE(coins->IsPlaying());

    second.Damaged(30);
    EXPECT_FALSE(gc->win);
    // The second 30 exceeds the 20 points left, so a blow that overshoots zero destroys the
    // building like an exact one. With two buildings counted, the win comes with this fall and not
    // with the first.
    second.Damaged(30);
    EXPECT_TRUE(second.destroyed);
    EXPECT_TRUE(gc->win);
}

TEST_F(CombatTest, ABuildingIsATargetOnlyFromTheFirstLaunch) {
    Level(/*noBuilding=*/false);
    BotRoot& bot = Unit(Group(false), {Kind::melee, 0, {0, 0, 0}});
    Building& building = MakeBuilding({6, 0, 0});
    // Twenty frames leave room for more than one search, so the empty target is due to the missing
    // list entry and not to a search that has yet to run. At 6 the building is well within reach.
    Frames(20);
    EXPECT_TRUE(gc->buildingRed.empty());
    EXPECT_EQ(bot.botFight->CurrentBuilding(), nullptr);
    GameController::SpawnFirstBoat();
    Frames(7);
    EXPECT_EQ(bot.botFight->CurrentBuilding(), &building);
}

}  // namespace
