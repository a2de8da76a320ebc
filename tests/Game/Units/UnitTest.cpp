/*
 * Plays units through the stages of a match: taking their numbers, hiding until the fight,
 * landing, chasing, being hit, dying and dancing at the end. Most tests build a level and units,
 * run one frame so the units set themselves up, start the fight, and then count time in frames at
 * 60 a second. Targets are given by writing _closestEnemy directly, so movement is tested apart
 * from the search for a target. Delays are drawn at random within set ranges, so checks fall
 * before the shortest or after the longest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Math/Quat.h"
#include "Game/Match/BakeNavMesh.h"
#include "Game/Support/UnitFixture.h"

using namespace Engine;
using HaldenScripts::GameController;
using GameTests::UnitSpec;
using Kind = BotRoot::AttackType;

namespace {

// The comparison includes eps itself, so passing 0 asks for an exact match.
bool Near(Vec3 a, Vec3 b, float eps = 1e-4f) { return Vec3::Distance(a, b) <= eps; }

// Has the same name as its base, which is therefore written with its namespace.
class UnitTest : public GameTests::UnitTest {
protected:
    // The fight has begun and the merge stage is over, as 0.5 s after the fight button.
    void StartFight() {
        // Saved first, because the fight does not start without something to launch.
        SaveOneUnitArmy();
        GameController::FightStart();
        // Set by hand so that a test need not wait out the half second.
        GameController::MergeStage = false;
    }
    // Compares addresses; a Ptr whose unit is gone gives null and so matches nothing.
    bool Has(const std::vector<Ptr<BotRoot>>& list, const BotRoot& bot) {
        return std::any_of(list.begin(), list.end(), [&](const Ptr<BotRoot>& p) { return p.Get() == &bot; });
    }
};

// One case of the table. The entry differs from the level only where the level lies outside the
// catalogue.
struct InitRow {
    const char* name;
    Kind kind;
    int level;
    bool enemy;
    bool staticBot;
    int entry;   // the catalogue entry whose numbers the unit takes
    int errors;  // logged about its level
};

class InitDataTable : public UnitTest, public ::testing::WithParamInterface<InitRow> {};

TEST_P(InitDataTable, TakesItsNumbersFromItsRowAndRegistersEnemies) {
    const InitRow& row = GetParam();
    Level();
    BotRoot& bot = Unit(Group(row.enemy, row.staticBot), {row.kind, row.level, {}, {1, 1, 1}, "Scout"});
    // Reading the row, joining the enemy list and switching on the agent are all done by the end
    // of this frame.
    Frames(1);

    const auto& entries = row.kind == Kind::range ? catalogue->unitsRange : catalogue->unitsMelee;
    const UnitData& want = entries[size_t(row.entry)];
    EXPECT_EQ(bot.enemy, row.enemy);  // from the group
    EXPECT_EQ(bot.damage, want.damage);
    EXPECT_EQ(bot.speed, want.speed);
    EXPECT_EQ(bot.health->MaxPoints(), want.health);
    EXPECT_EQ(bot.health->CurrentPoints(), want.health);
    EXPECT_EQ(Agent(bot).speed(), want.speed);
    EXPECT_EQ(Has(gc->enemyList, bot), row.enemy);
    EXPECT_FALSE(Has(gc->greenList, bot));  // player units join when they land
    // Player units get their agent after the jump ashore, and static enemies go without.
    EXPECT_EQ(Agent(bot).enabled(), row.enemy && !row.staticBot);
    EXPECT_EQ(log.Count(LogLevel::Error), row.errors);
    if (row.errors) {
        EXPECT_EQ(log.Count(LogLevel::Error, "Scout has level " + std::to_string(row.level)), 1);
    }
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

// Ranged level 5 is past the three rows, so it takes entry 2 with 120 points, damage 16 and speed
// 4.5; melee level -1 takes entry 0. Both log one error that names the unit and the level.
INSTANTIATE_TEST_SUITE_P(Units, InitDataTable,
                         ::testing::Values(InitRow{"MeleeEnemy", Kind::melee, 0, true, false, 0, 0},
                                           InitRow{"RangedPlayerTopLevel", Kind::range, 2, false, false, 2, 0},
                                           InitRow{"StaticMeleeEnemy", Kind::melee, 1, true, true, 1, 0},
                                           InitRow{"RangedEnemy", Kind::range, 1, true, false, 1, 0},
                                           InitRow{"LevelPastTheRowTakesTheLast", Kind::range, 5, true, false, 2, 1},
                                           InitRow{"NegativeLevelTakesTheFirst", Kind::melee, -1, false, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitTest, WithoutACatalogueAUnitKeepsItsAuthoredNumbersAndStillJoinsTheMatch) {
    Level().botData = nullptr;
    BotRoot& bot = Unit(Group(true), {Kind::melee, 0, {}, {1, 1, 1}, "Orphan"});
    // Two frames and still one error below: the missing catalogue is logged once, not on each
    // frame.
    Frames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Orphan"), 1);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    EXPECT_EQ(bot.health->MaxPoints(), 1);
    EXPECT_EQ(bot.damage, 0);
    EXPECT_TRUE(Has(gc->enemyList, bot));
    EXPECT_TRUE(Agent(bot).enabled());
}

TEST_F(UnitTest, ACatalogueHealthThatIsNotPositiveIsLoggedAndTheUnitStillJoinsTheMatch) {
    Level();
    for (float health : {0.0f, -5.0f}) {
        // Changed before the unit is made, since the row is read on its first frame.
        catalogue->unitsMelee[0].health = health;
        // Cleared so that the counts below belong to this pass alone.
        log.Clear();
        BotRoot& bot = Unit(Group(true), {Kind::melee, 0, {}, {1, 1, 1}, "Brittle"});
        Frames(1);
        // The refused health must not cut the setup short: damage, speed, the list and the agent
        // are checked after it.
        EXPECT_EQ(log.Count(LogLevel::Exception), 1) << health;
        EXPECT_EQ(log.Count(LogLevel::Exception, "BotRoot Brittle: ArgumentError: Max points should be positive!"), 1)
            << health;
        EXPECT_EQ(bot.health->MaxPoints(), 1) << health;  // as authored
        EXPECT_EQ(bot.damage, catalogue->unitsMelee[0].damage) << health;
        EXPECT_EQ(Agent(bot).speed(), catalogue->unitsMelee[0].speed) << health;
        EXPECT_TRUE(Has(gc->enemyList, bot)) << health;
        EXPECT_TRUE(Agent(bot).enabled()) << health;
    }
}

TEST_F(UnitTest, HitsOnAnEnemyPunchOnceAtATimeAndPulseEveryTime) {
    Level();
    // A scale other than 1 shows that the punch returns to the unit's own scale and not to a
    // default.
    BotRoot& bot = Unit(Group(true), {Kind::melee, 0, {}, {2, 2, 2}});  // 100 points
    Frames(1);
    StartFight();
    // 1.67 s, past the 1.5 s in which all enemies have grown back; before that the growth would
    // mix with the punch.
    Frames(100);  // grown back
    ASSERT_TRUE(Near(bot.transform().localScale(), {2, 2, 2}));

    bot.GiveDamage(10);
    // The copy refers to the same tween, so comparing it later tells whether a hit started a new
    // one.
    const Tweening::Tween first = bot._punchTween;
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_EQ(Animator(bot).CurrentState(1), "GivenDamage");
    EXPECT_EQ(Pulses().size(), 1u);
    Frames(3);
    EXPECT_FALSE(Near(bot.transform().localScale(), {2, 2, 2}, 1e-3f));  // it swings

    // The haptic spacing is the haptic helper's; cleared here so every request shows.
    Tarn::TarnHaptic::ResetLastTime();
    bot.GiveDamage(10);
    EXPECT_EQ(bot._punchTween, first);  // no second punch over the running one
    EXPECT_EQ(Pulses().size(), 2u);
    // Two hits of 10 from 100: the skipped punch does not mean skipped damage.
    EXPECT_EQ(bot.health->CurrentPoints(), 80);

    // A third of a second.
    Frames(20);  // the punch is over and the scale is back
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(Near(bot.transform().localScale(), {2, 2, 2}));
    Tarn::TarnHaptic::ResetLastTime();
    bot.GiveDamage(10);
    EXPECT_TRUE(bot._punchTween.IsPlaying());
    // With the first punch finished, the next hit gets one of its own.
    EXPECT_NE(bot._punchTween, first);
    EXPECT_EQ(Pulses().size(), 3u);
    for (const HapticPulse& p : Pulses()) {
        EXPECT_EQ(p.milliseconds, haptics->mediumDuration);
        EXPECT_EQ(p.amplitude, haptics->mediumAmplitude);
    }
}

TEST_F(UnitTest, AHitOnAPlayerUnitNeitherPunchesNorPulses) {
    Level();
    BotRoot& bot = Unit(Group(false), {Kind::range, 0, {}, {2, 2, 2}});  // 60 points
    Frames(1);
    // 60 - 15 = 45, and the hit state plays as it does for an enemy.
    bot.GiveDamage(15);
    EXPECT_EQ(bot.health->CurrentPoints(), 45);
    EXPECT_EQ(Animator(bot).CurrentState(1), "GivenDamage");
    EXPECT_FALSE(bot._punchTween.IsActive());
    Frames(5);
    // Tolerance 0: the scale must not have moved at all.
    EXPECT_TRUE(Near(bot.transform().localScale(), {2, 2, 2}, 0));
    EXPECT_TRUE(Pulses().empty());
}

TEST_F(UnitTest, ADeadUnitIgnoresFurtherHits) {
    Level();
    for (bool enemy : {true, false}) {
        SCOPED_TRACE(enemy ? "enemy" : "player");
        BotRoot& bot = Unit(Group(enemy), {Kind::melee, 0, {}, {1, 1, 1}});
        Frames(1);
        StartFight();
        // Lets an enemy grow to full size, so that the scale compared later is not still changing.
        Frames(100);
        bot.GiveDamage(100);  // exactly its points
        ASSERT_TRUE(bot.dead);
        // With no speed, radius or avoidance the corpse neither slides on nor makes others walk
        // around it.
        EXPECT_EQ(Agent(bot).speed(), 0);
        EXPECT_EQ(Agent(bot).radius(), 0);
        EXPECT_EQ(Agent(bot).avoidance(), NavAvoidance::None);
        // 0.33 s outlasts the 0.25 s hit state but, even with the 3 frames below, stays under the
        // 0.5 s fade and the 1 s corpse time, so the scale can be compared exactly.
        Frames(20);  // the killing punch and hit state are over; the corpse still lies there
        ASSERT_EQ(Animator(bot).CurrentState(1), "Empty");
        ASSERT_FALSE(bot._punchTween.IsActive());
        const float points = bot.health->CurrentPoints();
        const Vec3 scale = bot.transform().localScale();
        Pulses().clear();
        // Without this a missing pulse could be due to the spacing between pulses and not to the
        // death.
        Tarn::TarnHaptic::ResetLastTime();

        bot.GiveDamage(30);
        EXPECT_EQ(Animator(bot).CurrentState(1), "Empty");
        EXPECT_EQ(bot.health->CurrentPoints(), points);
        EXPECT_FALSE(bot._punchTween.IsActive());
        EXPECT_TRUE(Pulses().empty());
        Frames(3);
        EXPECT_TRUE(Near(bot.transform().localScale(), scale, 0));
        EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    }
}

TEST_F(UnitTest, EnemiesAreInvisibleUntilTheFightAndGrowBackOneByOne) {
    Level();
    Transform& group = Group(true, /*staticBot=*/true);
    std::vector<BotRoot*> enemies;
    for (int i = 0; i < 5; ++i) enemies.push_back(&Unit(group, {Kind::melee, 0, {float(i) * 2, 0, 0}, {2, 1.5f, 2}}));
    Frames(1);
    // The authored scale must be remembered before the unit is hidden, or there would be nothing
    // to grow back to.
    for (BotRoot* e : enemies) EXPECT_EQ(e->_startScale, (Vec3{2, 1.5f, 2}));
    // Two seconds without a fight: time alone must not bring them back.
    Frames(120);
    for (BotRoot* e : enemies) EXPECT_TRUE(Near(e->transform().localScale(), {}, 0));

    StartFight();
    Frames(2);  // under the shortest delay
    for (BotRoot* e : enemies) EXPECT_TRUE(Near(e->transform().localScale(), {}, 0));
    Frames(16);  // 0.3 s in: the draws differ, so they do not all stand alike
    // A set keeps equal heights once, so a size above 1 means that at least two enemies differ.
    std::set<float> heights;
    for (BotRoot* e : enemies) heights.insert(e->transform().localScale().y);
    EXPECT_GT(heights.size(), 1u);
    // 2 + 16 + 73 = 91 frames, or 1.52 s since the start of the fight.
    Frames(73);  // past 1.5 s
    for (BotRoot* e : enemies) EXPECT_TRUE(Near(e->transform().localScale(), {2, 1.5f, 2}));
}

// An enemy, static or not, with a player unit in sight and out of reach.
struct StaticRow {
    bool staticBot;
    bool moves;
};

class StaticTable : public UnitTest, public ::testing::WithParamInterface<StaticRow> {};

TEST_P(StaticTable, OnlyAnEnemyThatIsNotStaticEverWalks) {
    Island();
    Level();
    // At most 12 of the 180 frames go into waiting, which leaves the walker about 2.8 s.
    settings->botMoveStartDelay = {0.1f, 0.2f};
    BotRoot& enemy = Unit(Group(true, GetParam().staticBot), {Kind::melee, 0, {0, 0, 0}});
    BotRoot& player = Unit(Group(false), {Kind::melee, 0, {8, 0, 0}});
    Frames(1);
    StartFight();
    // The target is 8 away, so the enemy has to walk before it can strike.
    enemy.botFight->_closestEnemy = &player;

    bool everOn = false;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        // Watched on each frame, because an agent switched on for a moment would not show at the
        // end.
        everOn = everOn || Agent(enemy).enabled();
    }
    EXPECT_EQ(everOn, !GetParam().staticBot);
    const float walked = Vec3::Distance(enemy.transform().position(), {0, 0, 0});
    // At 3 units a second the walker has time for far more than 3 units, while the static one must
    // not move at all.
    if (GetParam().moves)
        EXPECT_GT(walked, 3);
    else
        EXPECT_EQ(walked, 0);
}

INSTANTIATE_TEST_SUITE_P(Units, StaticTable, ::testing::Values(StaticRow{true, false}, StaticRow{false, true}));

TEST_F(UnitTest, AnEnemyWaitsItsStartDelayFromItsFirstSightThenChasesEveryFrame) {
    Island();
    Level();
    settings->botMoveStartDelay = {0.5f, 0.8f};
    BotRoot& enemy = Unit(Group(true), {Kind::melee, 0, {0, 0, 0}});
    BotRoot& player = Unit(Group(false), {Kind::melee, 0, {8, 0, 0}});
    Frames(1);
    StartFight();

    Frames(120);  // two seconds with nothing in sight: it holds its place
    EXPECT_TRUE(Near(enemy.transform().position(), {0, 0, 0}, 1e-3f));
    EXPECT_FALSE(enemy.botMovement->_was);

    // The start delay runs from here and not from the start of the fight.
    enemy.botFight->_closestEnemy = &player;
    Frames(28);  // 0.47 s after the first sight, below the shortest delay
    // _was turns true at the first sight, when the wait begins, and _canMove when the wait is
    // over.
    EXPECT_TRUE(enemy.botMovement->_was);
    EXPECT_FALSE(enemy.botMovement->_canMove);
    EXPECT_TRUE(Near(enemy.transform().position(), {0, 0, 0}, 1e-3f));

    // 28 + 22 = 50 frames since the first sight.
    Frames(22);  // 0.83 s: past the longest
    EXPECT_TRUE(enemy.botMovement->_canMove);
    // The target moves on; the chase follows it on every frame.
    for (int i = 0; i < 30; ++i) {
        // The target slides 0.1 along z per frame, so a destination that was set once and kept
        // would soon be out of tolerance.
        player.transform().SetPosition({8, 0, float(i) * 0.1f});
        Frames(1);
        ASSERT_TRUE(Near(Agent(enemy).destination(), player.transform().position(), 1e-3f)) << "frame " << i;
    }
    EXPECT_GT(enemy.transform().position().x, 0.5f);
    EXPECT_GT(Animator(enemy).GetFloat("WalkFloat"), 0.1f);
}

TEST_F(UnitTest, OnlyAWalkingUnitAvoidsAtItsAuthoredQuality) {
    Island();
    Level();
    settings->botMoveStartDelay = {0.1f, 0.2f};
    BotRoot& enemy = Unit(Group(true), {Kind::melee, 0, {0, 0, 0}});
    BotRoot& player = Unit(Group(false), {Kind::melee, 0, {8, 0, 0}});
    // Read before the first frame, because a standing unit is lowered to Low after it.
    const NavAvoidance authored = Agent(enemy).avoidance();
    // If the authored quality were Low, the checks below could not tell walking from standing.
    ASSERT_GT(authored, NavAvoidance::Low);
    Frames(1);
    StartFight();

    Frames(5);  // nothing in sight: it stands
    EXPECT_EQ(Agent(enemy).avoidance(), NavAvoidance::Low);
    enemy.botFight->_closestEnemy = &player;
    Frames(2);  // waiting for its start delay
    EXPECT_EQ(Agent(enemy).avoidance(), NavAvoidance::Low);
    // 0.33 s, past the longest delay of 0.2 s.
    Frames(20);  // chasing
    ASSERT_TRUE(enemy.botMovement->_canMove);
    EXPECT_EQ(Agent(enemy).avoidance(), authored);

    // One unit away is within reach, so the enemy stops to fight.
    player.transform().SetPosition(enemy.transform().position() + Vec3{1, 0, 0});
    Frames(2);  // fighting, held in place
    ASSERT_TRUE(enemy.botFight->attackRange);
    EXPECT_EQ(Agent(enemy).avoidance(), NavAvoidance::Low);
    player.transform().SetPosition({8, 0, 0});
    Frames(2);  // after it again
    EXPECT_EQ(Agent(enemy).avoidance(), authored);

    // Far more than its points, applied to the health directly, so death is noticed without going
    // through GiveDamage.
    enemy.health->ApplyDamage(1e6f);
    Frames(5);
    ASSERT_TRUE(enemy.dead);
    EXPECT_EQ(Agent(enemy).avoidance(), NavAvoidance::None);
}

TEST_F(UnitTest, DisembarkingWalksStraightJumpsAtTheShoreAndThenNavigates) {
    Island(20);  // x and z from -10 to 10
    Level();
    SceneObject& shore = Make("Shore");
    shore.SetTag("Jump");
    shore.transform().SetPosition({-10.5f, 1, 0});
    auto* trigger = shore.Add<Collider>();
    // 1 wide around x = -10.5, the trigger spans -11 to -10 and so ends where the island begins.
    trigger->MakeBox({1, 2, 8});
    trigger->SetTrigger(true);

    // Static, so the destination checked at the end stays at x = 6.
    BotRoot& enemy = Unit(Group(true, /*staticBot=*/true), {Kind::melee, 0, {6, 0, 0}});
    BotRoot& bot = Unit(Group(false), {Kind::melee, 0, {-16, 0, 0}});
    // A landing unit walks the way it faces, so it has to look along x towards the island.
    bot.transform().SetRotation(Quat::Looking({1, 0, 0}));
    Frames(1);
    StartFight();
    gc->GetEnemyCount();
    bot.botFight->_closestEnemy = &enemy;

    // What the boat does on landing.
    bot.onBoat = true;
    // exitBoat does not turn true at once but after a short delay, which the loop below waits for.
    bot.botMovement->ExitBoat();
    bot.onBoat = false;
    bot.AddGreenToList();
    int frames = 0;
    while (!bot.exitBoat && frames < 30) Frames(1), ++frames;
    ASSERT_TRUE(bot.exitBoat);
    // 0.4 s is 24 frames; one more allows for the frame on which the delay runs out.
    EXPECT_LE(frames, 25);  // 0.4 s at most

    const Vec3 start = bot.transform().position();
    Frames(12);
    const Vec3 walked = bot.transform().position() - start;
    // Speed 3 for 12 frames of 1/60 s gives 0.6 units. The agent is still off, so the unit is
    // moved without navigation.
    EXPECT_NEAR(walked.x, 3 * 12 / 60.0f, 1e-3f);
    EXPECT_NEAR(walked.z, 0, 1e-5f);
    EXPECT_EQ(Animator(bot).GetFloat("WalkFloat"), 1);
    EXPECT_FALSE(Agent(bot).enabled());

    // No jump before the shore; one after touching it.
    float jumpedAt = 0;
    // 0 means no jump yet, which works because the shore lies far from x = 0. The remaining 4
    // units or so take about 80 frames of the 180.
    for (int i = 0; i < 180 && jumpedAt == 0; ++i) {
        Frames(1);
        if (Animator(bot).CurrentState() == "Jump") jumpedAt = bot.transform().position().x;
    }
    ASSERT_NE(jumpedAt, 0) << "never jumped";
    // The body's radius is 0.4, so it touches the trigger's near side at -11 when its centre is at
    // -11.4.
    EXPECT_GT(jumpedAt, -11.0f - 0.4f);  // the body reached the trigger first
    // Touching the shore starts the jump but does not end the exit; JumpEnd does that.
    EXPECT_TRUE(bot.exitBoat);

    // The jump takes 30 frames, so 60 leave room, and a lost event fails here instead of hanging.
    for (int i = 0; i < 60 && bot.exitBoat; ++i) Frames(1);
    ASSERT_FALSE(bot.exitBoat) << "JumpEnd never ran";
    EXPECT_TRUE(Agent(bot).enabled());
    const float landed = bot.transform().position().x;
    Frames(60);
    EXPECT_TRUE(Agent(bot).isOnMesh());
    EXPECT_TRUE(Near(Agent(bot).destination(), enemy.transform().position(), 1e-3f));
    EXPECT_GT(bot.transform().position().x, landed + 1);
    const float walk = Animator(bot).GetFloat("WalkFloat");
    EXPECT_GT(walk, 0.1f);
    // On the island WalkFloat follows the agent's real speed, whereas on the way from the boat it
    // was a constant 1.
    EXPECT_NEAR(walk, Agent(bot).velocity().Length(), 1e-4f);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

// The parameter is true when the player wins.
class EndTable : public UnitTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EndTable, AtTheEndEveryoneStopsWithTheLastParametersAndTheWinnersDance) {
    const bool playerWins = GetParam();
    Island(60);
    Level();
    // Equal ends take the chance out of the delay, so all enemies set off together.
    settings->botMoveStartDelay = {0.1f, 0.1f};
    Transform& greens = Group(false);
    Transform& reds = Group(true);
    std::vector<BotRoot*> players, enemies;
    for (int i = 0; i < 4; ++i) {
        // The rows start 40 apart, and in one second at speed 3 each side covers at most 3, so
        // nobody meets or fights before the end.
        players.push_back(&Unit(greens, {Kind::melee, 0, {-20, 0, float(i) * 3}}));
        enemies.push_back(&Unit(reds, {Kind::melee, 0, {20, 0, float(i) * 3}}));
    }
    Frames(1);
    StartFight();
    gc->GetEnemyCount();
    // Both sides now count four units, so four reported deaths finish either of them.
    gc->countGreen(4);
    for (int i = 0; i < 4; ++i) {
        players[size_t(i)]->AddGreenToList();
        // Switched on by hand, since these units never jump ashore.
        players[size_t(i)]->agent->SetEnabled(true);
        players[size_t(i)]->botFight->_closestEnemy = enemies[size_t(i)];
        enemies[size_t(i)]->botFight->_closestEnemy = players[size_t(i)];
    }
    Frames(60);  // everyone is on the way

    std::vector<BotRoot*> all = players;
    all.insert(all.end(), enemies.begin(), enemies.end());
    std::vector<float> walk;
    std::vector<Vec3> at;
    for (BotRoot* b : all) {
        // Taken just before the end, so the later checks compare with the last moment of walking.
        walk.push_back(Animator(*b).GetFloat("WalkFloat"));
        at.push_back(b->transform().position());
        ASSERT_GT(walk.back(), 0.5f);
    }
    // Deaths are only reported, nobody is killed, so all eight units remain to be checked. If the
    // player wins, the four reported are enemies.
    for (int i = 0; i < 4; ++i) GameController::DeadBot(/*enemy=*/playerWins);
    ASSERT_TRUE(playerWins ? gc->win : gc->lose);

    // They slow down, come back to the point where the end found them and stay there.
    std::vector<float> farthest(all.size(), 0);
    // The farthest distance is kept for each frame, because the final position alone would not
    // show how far a unit overshot before it came back.
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        for (size_t i = 0; i < all.size(); ++i)
            farthest[i] = std::max(farthest[i], Vec3::Distance(all[i]->transform().position(), at[i]));
    }
    std::set<std::string> dances;
    for (size_t i = 0; i < all.size(); ++i) {
        BotRoot& b = *all[i];
        EXPECT_EQ(Animator(b).GetFloat("WalkFloat"), walk[i]);
        EXPECT_TRUE(Near(Agent(b).destination(), at[i], 1e-3f));
        EXPECT_LT(farthest[i], 1.0f);
        EXPECT_LT(Vec3::Distance(b.transform().position(), at[i]), 0.1f);
        EXPECT_LT(Agent(b).velocity().Length(), 0.05f);
        const std::string state = Animator(b).CurrentState();
        // For a player unit enemy is false, so it wins when playerWins is true; for an enemy it is
        // the other way round.
        const bool winner = b.enemy != playerWins;
        if (winner) {
            EXPECT_TRUE(state == "Dance1" || state == "Dance2") << state;
            dances.insert(state);
        } else {
            EXPECT_EQ(state, "Idle");
        }
    }
    // One more random draw earlier in the match can change who dances what, and with it this
    // count.
    EXPECT_EQ(dances.size(), 2u);  // both dances among the four winners with this seed
}

INSTANTIATE_TEST_SUITE_P(Units, EndTable, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "PlayerWins" : "PlayerLoses"); });

}  // namespace

namespace {

TEST_F(UnitTest, TheNavigationMeshIsBuiltOnTheFirstFrameFromTheGeometryInPlaceThen) {
    // Inactive until both components are on it, so that neither starts without the other.
    SceneObject& island = Make("Island", nullptr, false);
    auto* surface = island.Add<NavSurface>();
    island.Add<BakeNavMesh>();
    island.SetActive(true);
    // Geometry added before the first frame counts.
    surface->extraGeometry().AddBox({0, -0.5f, 0}, {20, 1, 20});
    // Activation alone builds nothing, which leaves time to add geometry up to the first frame.
    EXPECT_FALSE(surface->IsBuilt());
    Frames(1);
    EXPECT_TRUE(surface->IsBuilt());
    EXPECT_GT(surface->PolygonCount(), 0);

    // With no surface on its object the component logs an error and must not touch the surface of
    // another.
    Make("Bare").Add<BakeNavMesh>();
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Bare has no navigation surface"), 1);
    EXPECT_TRUE(surface->IsBuilt());  // the level's mesh stays
}

}  // namespace
