/*
 * Drives the match controller through its static calls and checks what it decides, pays and leaves
 * behind. MakeLevel builds a level under one inactive root and switches it on last; a test then
 * fills the unit lists, has the enemies counted and reports deaths through DeadBot, which reaches
 * the controller over a static event. Flags and events are static and outlast a controller, so a
 * test that builds several levels removes each one, or restarts the app, before making the next.
 * Prices pass from one level to the next through the save store, under the keys MeleePrice and
 * RangePrice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationController.h"
#include "Engine/Animation/AnimationControllerAsset.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Storage/SaveStore.h"
#include "Game/Boats/BoatSpawner.h"
#include "Game/Units/BotRoot.h"
#include "Game/Combat/Building.h"
#include "Game/Match/ConfigLevel.h"
#include "Game/Match/GameController.h"
#include "Game/Match/Linker.h"
#include "Game/Board/MergerHub.h"
#include "Game/Hud/Tutorial.h"
#include "Game/Hud/UIManager.h"
#include "Game/Cameras/ZoomCamera.h"
#include "Game/Support/GameFixture.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Databases/GameProgressionDatabase.h"

using namespace Engine;
using HaldenScripts::GameController;
using HaldenScripts::Linker;
using Tarn::Core::GameStateMachine;
using Tarn::Core::LoseState;
using Tarn::Core::WinState;

namespace {

// One level as the scene composes it: the state machine, the services, the Linker and the
// controller, all started together as a scene load does.
struct LevelParts {
    GameController* controller = nullptr;
    Linker* linker = nullptr;
    // Stays null when the level is built without a config.
    ConfigLevel* config = nullptr;
    GameStateMachine* machine = nullptr;
    Transform* center = nullptr;
    // Parent of all the other parts, so destroying it removes the whole level.
    SceneObject* root = nullptr;
};

struct LevelOptions {
    // When true, the death of the last enemy unit wins; when false, the buildings have to fall as
    // well.
    bool noBuilding = true;
    bool withUi = true;
    bool withConfig = true;
    float priceMelee = 50;  // authored on the controller
    float priceRange = 50;
};

class GameControllerTest : public GameTests::GameTest {
protected:
    LevelParts MakeLevel(LevelOptions options = {}) {
        LevelParts level;
        SceneObject& root = Make("Level", nullptr, false);
        level.root = &root;
        Transform* r = &root.transform();
        level.machine = Make("Machine", r).Add<GameStateMachine>();
        Make("Spawner", r).Add<BoatSpawner>();
        if (options.withUi) Make("Hud", r).Add<UIManager>();
        Make("Board", r).Add<MergerHub>();
        Make("Tutorial", r).Add<Tutorial>();
        Make("Zoom", r).Add<ZoomCamera>();
        if (options.withConfig) {
            level.config = Make("Config", r).Add<ConfigLevel>();
            level.config->noBuilding = options.noBuilding;
        }
        SceneObject& center = Make("CenterUnits", r);
        // Away from the origin, so that a marker nobody moved can be told from one that was put at
        // (0, 0, 0).
        center.transform().SetPosition({7, 7, 7});
        level.center = &center.transform();
        level.linker = Make("Linker", r).Add<Linker>();
        level.linker->centerUnits = level.center;
        level.controller = Make("GameController", r).Add<GameController>();
        level.controller->priceMelee = options.priceMelee;
        level.controller->priceRange = options.priceRange;
        // Nothing under the root is active until here. By now the authored prices, the config and
        // the centre marker are set and the services exist, so the Linker can find them and the
        // controller starts from the prices the test chose. Activating the root earlier would
        // start components on half a level.
        root.SetActive(true);
        return level;
    }

    // The unit has no parent, so destroying a level root leaves it in the scene. Tests put it into
    // enemyList or greenList themselves.
    BotRoot* MakeUnit(bool enemy, Vec3 position = {}) {
        SceneObject& o = Make(enemy ? "Enemy" : "Green");
        o.transform().SetPosition(position);
        auto* bot = o.Add<BotRoot>();
        bot->enemy = enemy;
        return bot;
    }
};

TEST_F(GameControllerTest, ANewControllerResetsTheFlagsWhateverTheLastLevelLeft) {
    // A previous level that went all the way: fight, every boat out, pointer over a blocker.
    LevelParts first = MakeLevel();
    // Without a saved army the fight would not start, and there would be no StartFight flag for
    // the next controller to clear.
    SaveOneUnitArmy();
    GameController::FightStart();
    GameController::AllBoatSpawn();
    GameController::BlockSpawn = true;
    GameController::MergeStage = false;
    DestroyNow(first.root);

    // Or flags written by hand in every combination.
    for (int mask = 0; mask < 16; ++mask) {
        // Each bit stands for one flag: mask 5, for example, sets AllBoatSpawned and StartFight
        // and clears the other two. All 16 starting points must end in the same state once a new
        // controller has started.
        GameController::AllBoatSpawned = mask & 1;
        GameController::MergeStage = mask & 2;
        GameController::StartFight = mask & 4;
        GameController::BlockSpawn = mask & 8;
        LevelParts level = MakeLevel();
        EXPECT_TRUE(GameController::MergeStage) << mask;
        EXPECT_FALSE(GameController::AllBoatSpawned) << mask;
        EXPECT_FALSE(GameController::StartFight) << mask;
        EXPECT_FALSE(GameController::BlockSpawn) << mask;
        DestroyNow(level.root);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GameControllerTest, FightStartAndLastLaunchRaiseBeforeTheySetTheirFlags) {
    LevelParts level = MakeLevel();
    SceneObject& mergeCam = Make("MergeCamera");
    SceneObject& islandCam = Make("IslandCamera", nullptr, false);
    level.controller->mergeCamera = mergeCam.Add<Camera>();
    level.controller->islandCamera = islandCam.Add<Camera>();

    // Keeps the value each flag had while its event was being raised. Both entries must be false
    // although the flags are true as soon as the calls return, so a subscriber cannot rely on the
    // flag from inside its own callback.
    std::vector<bool> seen;
    int key = 0;
    // The address of a local serves as the key that identifies this listener.
    GameController::StartFightEvent.Add(&key, [&] { seen.push_back(GameController::StartFight); });
    GameController::AllBoatSpawnedEvent.Add(&key, [&] { seen.push_back(GameController::AllBoatSpawned); });

    SaveOneUnitArmy();
    GameController::FightStart();
    EXPECT_TRUE(GameController::StartFight);
    // The start of the fight hands the view over: the merge camera goes off and the island camera
    // comes on.
    EXPECT_FALSE(mergeCam.IsActiveSelf());
    EXPECT_TRUE(islandCam.IsActiveSelf());
    GameController::AllBoatSpawn();
    EXPECT_TRUE(GameController::AllBoatSpawned);
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

TEST_F(GameControllerTest, PricesStartAtFiftyAndComeBackAfterARestart) {
    LevelParts level = MakeLevel();
    EXPECT_EQ(level.controller->priceMelee, 50);
    EXPECT_EQ(level.controller->priceRange, 50);

    level.controller->priceMelee = 58;
    level.controller->priceRange = 79.5f;
    // Changing the fields alone stores nothing; SavePrice writes both keys as floats, so the half
    // in 79.5 is kept.
    level.controller->SavePrice();
    EXPECT_EQ(SaveStore::Load<float>("MeleePrice", 0.0f), 58);
    EXPECT_EQ(SaveStore::Load<float>("RangePrice", 0.0f), 79.5f);

    Restart();
    // The new level is authored with 50 for both prices, so 58 and 79.5 can only come from the
    // save.
    LevelParts again = MakeLevel();
    EXPECT_EQ(again.controller->priceMelee, 58);
    EXPECT_EQ(again.controller->priceRange, 79.5f);
}

// The authored prices take effect: they are the start prices of a fresh save, and a saved price
// replaces them; an authored price that is no price is reported and 50 stands in for it.
TEST_F(GameControllerTest, AuthoredPricesStartAFreshSaveAndASavedPriceWins) {
    struct Case {
        const char* name;
        float authoredMelee, authoredRange;
        float savedMelee;  // 0: nothing saved
        float melee, range;
        int errors;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The two prices are settled separately. With one price saved, the stored 58 beats the
    // authored 75, while range has no key and starts at its authored 40. Each unusable authored
    // price gives an error of its own: zero gives one, two NaN values give two.
    const Case cases[] = {
        {"fresh save", 75, 40, 0, 75, 40, 0},
        {"one price saved", 75, 40, 58, 58, 40, 0},
        {"zero", 0, 40, 0, 50, 40, 1},
        {"negative", 75, -5, 0, 75, 50, 1},
        {"not a number", nan, nan, 0, 50, 50, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The save store outlives the level of the previous round, so both keys are removed before
        // each case.
        SaveStore::DeleteKey("MeleePrice");
        SaveStore::DeleteKey("RangePrice");
        if (c.savedMelee > 0) SaveStore::Save("MeleePrice", c.savedMelee);
        LevelOptions options;
        options.priceMelee = c.authoredMelee;
        options.priceRange = c.authoredRange;
        LevelParts level = MakeLevel(options);
        EXPECT_EQ(level.controller->priceMelee, c.melee);
        EXPECT_EQ(level.controller->priceRange, c.range);
        EXPECT_EQ(log.Count(LogLevel::Error, "GameController: the authored price"), c.errors);
        DestroyNow(level.root);
    }
}

TEST_F(GameControllerTest, ADamagedSavedPriceIsReportedWithItsKeyAndNeverUsed) {
    struct Case {
        const char* name;
        // A function instead of a value, because the cases store different types under the same
        // key.
        void (*write)();
    };
    // The value 70 would be a fine price, but it is stored as int32_t while the price is read as
    // float, so it is refused like the others. In each case the controller falls back to the
    // authored 50.
    const Case cases[] = {
        {"not a number", [] { SaveStore::Save("MeleePrice", std::numeric_limits<float>::quiet_NaN()); }},
        {"infinite", [] { SaveStore::Save("MeleePrice", std::numeric_limits<float>::infinity()); }},
        {"zero", [] { SaveStore::Save("MeleePrice", 0.0f); }},
        {"negative", [] { SaveStore::Save("MeleePrice", -12.0f); }},
        {"above the highest price", [] { SaveStore::Save("MeleePrice", 1e20f); }},
        {"another type", [] { SaveStore::Save("MeleePrice", int32_t(70)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        c.write();
        SaveStore::Save("RangePrice", 64.0f);
        LevelParts level = MakeLevel();
        EXPECT_EQ(level.controller->priceMelee, 50);
        EXPECT_EQ(level.controller->priceRange, 64);  // the sound key is still read
        // Together the two checks say that there is exactly one error and that it is the one
        // naming the damaged key; nothing is reported for RangePrice.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, "\"MeleePrice\""), 1);
        DestroyNow(level.root);
        SaveStore::DeleteKey("MeleePrice");
    }
}

// A level played through DeadBot and UpdateCountBuilding: 'e' an enemy unit dies, 'g' a player
// unit dies, 'b' a building falls.
enum class Outcome { Running, Won, Lost };
// One scripted match: the starting numbers, the deaths in order as letters, and the result. The
// order of the letters matters, since the same deaths in another order can end differently, as eeb
// and bee show.
struct DecisionRow {
    const char* name;
    bool noBuilding;
    int enemies;
    int buildings;
    int green;  // player units launched so far
    const char* deaths;
    Outcome expected;
    size_t counted;  // deaths that still count (the decision ignores the rest)
};

// Named in test output by its case; printing the raw bytes would read its padding.
void PrintTo(const DecisionRow& row, std::ostream* os) { *os << row.name; }

class DecisionTable : public GameControllerTest, public ::testing::WithParamInterface<DecisionRow> {};

TEST_P(DecisionTable, DecidesOnceAndIgnoresLaterDeaths) {
    const DecisionRow& row = GetParam();
    LevelParts level = MakeLevel({.noBuilding = row.noBuilding});
    GameController& gc = *level.controller;
    for (int i = 0; i < row.enemies; ++i) gc.enemyList.emplace_back(MakeUnit(true));
    // The number is taken from the list, so this has to come after the units have been added.
    gc.GetEnemyCount();
    for (int i = 0; i < row.buildings; ++i) gc.AddBuilding(Make("Building").Add<Building>());
    // With an argument countGreen takes in launched units, without one it returns how many are
    // left. No player units are created here, because the decision goes by the number and not by
    // objects.
    gc.countGreen(row.green);
    EXPECT_EQ(gc.countEnemy, row.enemies);
    EXPECT_EQ(gc.countBuilding, row.buildings);

    int winEvents = 0, loseEvents = 0, key = 0;
    GameController::WinEvent.Add(&key, [&] { ++winEvents; });
    GameController::LoseEvent.Add(&key, [&] { ++loseEvents; });

    for (const char* d = row.deaths; *d; ++d) {
        // Unit deaths go through the static call and reach whichever controller is listening,
        // while a fallen building is reported to this controller directly.
        if (*d == 'e') GameController::DeadBot(true);
        if (*d == 'g') GameController::DeadBot(false);
        if (*d == 'b') gc.UpdateCountBuilding();
    }

    // A controller with both flags set would read as Won here, so the check after the next one
    // rules that case out separately.
    const Outcome outcome = gc.win ? Outcome::Won : gc.lose ? Outcome::Lost : Outcome::Running;
    EXPECT_EQ(outcome, row.expected);
    EXPECT_FALSE(gc.win && gc.lose);
    // Exactly one event and one pushed state on the deciding side, and none on the other, even
    // when more deaths follow the decision.
    EXPECT_EQ(winEvents, row.expected == Outcome::Won ? 1 : 0);
    EXPECT_EQ(loseEvents, row.expected == Outcome::Lost ? 1 : 0);
    EXPECT_EQ(level.machine->Count<WinState>(), row.expected == Outcome::Won ? 1 : 0);
    EXPECT_EQ(level.machine->Count<LoseState>(), row.expected == Outcome::Lost ? 1 : 0);

    // Only this prefix may change the numbers. For egeg with two units on each side it is ege: the
    // two e bring the enemies from 2 to 0 and win, the one g leaves 1 player unit, and the last g
    // is ignored.
    const std::string counted(row.deaths, row.counted);
    auto count = [&](char c) { return int(std::count(counted.begin(), counted.end(), c)); };
    EXPECT_EQ(gc.countEnemy, row.enemies - count('e'));
    EXPECT_EQ(gc.countGreen(), row.green - count('g'));
    EXPECT_EQ(gc.countBuilding, row.buildings - count('b'));
    // Each counted enemy death earns 2 or 3, so ee must give between 4 and 6. Enemies dying after
    // the decision earn nothing.
    EXPECT_GE(gc.moneyLose, 2 * count('e'));
    EXPECT_LE(gc.moneyLose, 3 * count('e'));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

// In a level with buildings the win is decided when a building falls, not when a unit dies: ee
// leaves the match running and the b in eeb wins it. A loss needs only the player units to run
// out, whatever buildings or enemies remain.
INSTANTIATE_TEST_SUITE_P(
    Match, DecisionTable,
    ::testing::Values(
        DecisionRow{"LastEnemyWinsWithoutBuildings", true, 2, 0, 3, "ee", Outcome::Won, 2},
        DecisionRow{"AnEnemyLeftKeepsPlaying", true, 2, 0, 3, "e", Outcome::Running, 1},
        DecisionRow{"LastEnemyDoesNotWinWithBuildings", false, 2, 1, 3, "ee", Outcome::Running, 2},
        DecisionRow{"LastBuildingAfterTheEnemiesWins", false, 2, 1, 3, "eeb", Outcome::Won, 3},
        DecisionRow{"EveryBuildingMustFall", false, 1, 2, 3, "eb", Outcome::Running, 2},
        DecisionRow{"TheSecondOfTwoBuildingsWins", false, 1, 2, 3, "ebb", Outcome::Won, 3},
        // The last building falling while enemies stand does not count later.
        DecisionRow{"ABuildingBeforeTheEnemiesNeverWins", false, 2, 1, 3, "bee", Outcome::Running, 3},
        // Only the first boat is out: its crew dying loses, whatever boats are left.
        DecisionRow{"TheFirstCrewDyingLosesAtOnce", true, 3, 0, 2, "gg", Outcome::Lost, 2},
        DecisionRow{"APlayerUnitLeftKeepsPlaying", true, 3, 0, 2, "g", Outcome::Running, 1},
        DecisionRow{"DeathsAfterAWinChangeNothing", true, 1, 1, 2, "egbee", Outcome::Won, 1},
        DecisionRow{"DeathsAfterALossChangeNothing", true, 3, 1, 1, "geeeb", Outcome::Lost, 1},
        DecisionRow{"BothSidesTradeUntilTheEnemiesAreGone", true, 2, 0, 2, "egeg", Outcome::Won, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerTest, AWinIsPushedFirstALossAnnouncedFirst) {
    // What a subscriber finds at the moment it is called: the controller's flag, how often the
    // event has been raised, and whether the state was already pushed.
    struct Seen {
        bool flag = false;
        int events = 0;
        bool statePushed = false;
    };
    for (bool winning : {true, false}) {
        SCOPED_TRACE(winning ? "win" : "lose");
        LevelParts level = MakeLevel();
        GameController& gc = *level.controller;
        gc.enemyList.emplace_back(MakeUnit(true));
        gc.GetEnemyCount();
        // One unit on each side, so a single death decides the match, and the side that dies
        // settles which way.
        gc.countGreen(1);

        int events = 0, key = 0;
        // One snapshot is taken by the state's subscriber and one by the event's. Comparing them
        // gives the order of the steps: events at 0 in atState means that the state came before
        // the event.
        Seen atState, atEvent;
        auto& event = winning ? GameController::WinEvent : GameController::LoseEvent;
        event.Add(&key, [&] {
            ++events;
            atEvent = {winning ? gc.win : gc.lose, events,
                       winning ? level.machine->Was<WinState>() : level.machine->Was<LoseState>()};
        });
        auto onState = [&] { atState = {winning ? gc.win : gc.lose, events, true}; };
        if (winning)
            level.machine->On<WinState>(onState, level.root);
        else
            level.machine->On<LoseState>(onState, level.root);

        GameController::DeadBot(/*enemy=*/winning);

        EXPECT_TRUE(atState.statePushed);
        EXPECT_EQ(atEvent.events, 1);
        if (winning) {
            // The state's subscribers hear of the win before the flag and the event.
            EXPECT_FALSE(atState.flag);
            EXPECT_EQ(atState.events, 0);
            EXPECT_TRUE(atEvent.flag);
            EXPECT_TRUE(atEvent.statePushed);
        } else {
            // The event's subscribers hear of the loss before the state is pushed.
            EXPECT_TRUE(atEvent.flag);
            EXPECT_FALSE(atEvent.statePushed);
            EXPECT_TRUE(atState.flag);
            EXPECT_EQ(atState.events, 1);
        }
        // The event is static, while the callback refers to locals of this round. It has to be
        // removed before they go out of scope, or a later raise would use dead references.
        event.Remove(&key);
        DestroyNow(level.root);
    }
}

TEST_F(GameControllerTest, EnemyDeathsEarnTwoOrThreeCoinsEachAndThePlayerGetsThem) {
    // The fixed seed makes the ten draws repeat from run to run, so the test can demand at least
    // one 2 and at least one 3 among them.
    Random::Seed(20240611);
    auto* db = Make("Database").Add<Tarn::Databases::GameProgressionDatabase>();
    LevelParts level = MakeLevel({.noBuilding = false});
    GameController& gc = *level.controller;
    for (int i = 0; i < 10; ++i) gc.enemyList.emplace_back(MakeUnit(true));
    gc.GetEnemyCount();

    std::vector<int> gains;
    for (int i = 0; i < 10; ++i) {
        // The difference around each call gives the gain of that single death; the total alone
        // would not show a 1 made up for by a 3.
        const int before = gc.moneyLose;
        GameController::DeadBot(true);
        gains.push_back(gc.moneyLose - before);
    }
    // Ten deaths at 2 or 3 coins each give 20 to 30.
    EXPECT_GE(gc.moneyLose, 20);
    EXPECT_LE(gc.moneyLose, 30);
    for (int g : gains) EXPECT_TRUE(g == 2 || g == 3) << g;
    EXPECT_NE(std::count(gains.begin(), gains.end(), 2), 0);
    EXPECT_NE(std::count(gains.begin(), gains.end(), 3), 0);

    const int64_t money = db->Money.Value();
    gc.GiveMoneyLose();
    // The expected sum uses moneyLose as it stands after the payment, so paying out must not clear
    // it.
    EXPECT_EQ(db->Money.Value(), money + gc.moneyLose);
    EXPECT_FALSE(gc.win);  // the level has buildings: killing every unit does not win
}

TEST_F(GameControllerTest, OnlyTheExistingWinnersDance) {
    auto& dances = Assets::Add<AnimationControllerAsset>("Dances");
    AnimationLayerInfo layer;
    layer.name = "Base";
    for (const char* s : {"Idle", "Dance1", "Dance2"}) {
        AnimationStateInfo info;
        info.name = s;
        layer.states.push_back(info);
    }
    dances.layers.push_back(layer);

    // Each unit gets its own AnimationController, but they all share the one asset. Idle is its
    // first state, and a unit that is never told to dance stays there.
    auto unit = [&](bool enemy) {
        BotRoot* bot = MakeUnit(enemy);
        bot->sceneObject().Add<AnimationController>()->SetController(&dances);
        return bot;
    };
    auto state = [](BotRoot* bot) { return bot->sceneObject().Get<AnimationController>()->CurrentState(); };
    // Either dance will do, because the test does not fix which one a winner gets.
    auto dancing = [&](BotRoot* bot) { return state(bot) == "Dance1" || state(bot) == "Dance2"; };

    for (bool winning : {true, false}) {
        SCOPED_TRACE(winning ? "win" : "lose");
        LevelParts level = MakeLevel();
        GameController& gc = *level.controller;
        // The units of the previous round are still in the scene, but they are not in the lists of
        // the new controller, so they take no part.
        std::vector<BotRoot*> greens{unit(false), unit(false), unit(false)};
        std::vector<BotRoot*> enemies{unit(true), unit(true), unit(true)};
        for (auto* g : greens) gc.greenList.emplace_back(g);
        for (auto* e : enemies) gc.enemyList.emplace_back(e);
        gc.GetEnemyCount();
        gc.countGreen(3);
        // One of each side is gone (still in its list) before the end.
        DestroyNow(&greens[1]->sceneObject());
        DestroyNow(&enemies[1]->sceneObject());

        // Three deaths are reported because the count is three, although only one unit on each
        // side is really gone. The count decides, so the dying side still has two units that must
        // not dance.
        for (int i = 0; i < 3; ++i) GameController::DeadBot(/*enemy=*/winning);
        ASSERT_EQ(winning ? gc.win : gc.lose, true);

        auto& winners = winning ? greens : enemies;
        auto& losers = winning ? enemies : greens;
        // Index 1 is skipped on both sides, since that unit was destroyed.
        EXPECT_TRUE(dancing(winners[0]));
        EXPECT_TRUE(dancing(winners[2]));
        EXPECT_EQ(state(losers[0]), "Idle");
        EXPECT_EQ(state(losers[2]), "Idle");
        EXPECT_EQ(log.Count(LogLevel::Exception), 0);
        DestroyNow(level.root);
    }
}

TEST_F(GameControllerTest, TheCentreIsTheMiddleOfTheBoxAroundTheExistingUnits) {
    struct Case {
        const char* name;
        std::vector<Vec3> positions;
        std::vector<bool> destroyed;
        Vec3 expected;
    };
    // The centre is halfway between the smallest and the largest value on each axis. In the second
    // case x runs from -2 to 6 and gives 2, y from 0 to 4 gives 2, and z from -3 to 9 gives 3. In
    // the first, an average would give 11/3 for x instead of 5.
    const Case cases[] = {
        {"box, not average", {{0, 0, 0}, {1, 0, 0}, {10, 0, 0}}, {false, false, false}, {5, 0, 0}},
        {"every axis", {{-2, 4, 1}, {6, 0, -3}, {0, 2, 9}}, {false, false, false}, {2, 2, 3}},
        {"one unit", {{3, 1, -4}}, {false}, {3, 1, -4}},
        {"destroyed first entry", {{-100, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {true, false, false}, {3, 0, 0}},
        {"destroyed extreme", {{0, 0, 0}, {50, 50, 50}, {2, 2, 2}}, {false, true, false}, {1, 1, 1}},
        {"none exists", {{8, 8, 8}, {9, 9, 9}}, {true, true}, {0, 0, 0}},
        {"empty list", {}, {}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Ptr<BotRoot>> list;
        for (size_t i = 0; i < c.positions.size(); ++i) {
            BotRoot* bot = MakeUnit(false, c.positions[i]);
            list.emplace_back(bot);
            // The entry stays in the list after its unit is gone and has to be skipped. In the
            // case with the destroyed first entry, 2 and 4 give 3; counting the -100 would give
            // -48. With no unit left the result is the origin.
            if (c.destroyed[i]) DestroyNow(&bot->sceneObject());
        }
        const Vec3 centre = GameController::FindCenterOfTransforms(list);
        EXPECT_FLOAT_EQ(centre.x, c.expected.x);
        EXPECT_FLOAT_EQ(centre.y, c.expected.y);
        EXPECT_FLOAT_EQ(centre.z, c.expected.z);
    }
}

TEST_F(GameControllerTest, TheCentreMarkerFollowsTheLandedUnitsOnceEveryBoatIsOut) {
    LevelParts level = MakeLevel();
    GameController& gc = *level.controller;
    auto at = [&] { return level.center->position(); };

    // Nothing moves before the last launch, nor after it while no unit has landed.
    Frames(5);
    EXPECT_EQ(at(), Vec3(7, 7, 7));
    GameController::AllBoatSpawn();
    Frames(5);
    EXPECT_EQ(at(), Vec3(7, 7, 7));

    BotRoot* a = MakeUnit(false, {0, 0, 0});
    BotRoot* b = MakeUnit(false, {1, 0, 2});
    BotRoot* c = MakeUnit(false, {10, 0, 0});
    for (auto* bot : {a, b, c}) gc.greenList.emplace_back(bot);
    // The marker is moved while frames run, so it can only be read after some have passed.
    Frames(2);
    // x runs from 0 to 10 and z from 0 to 2, so the middle is (5, 0, 1).
    EXPECT_EQ(at(), Vec3(5, 0, 1));

    DestroyNow(&c->sceneObject());
    Frames(2);
    // With the unit at x = 10 gone, x runs from 0 to 1 and the middle drops to 0.5; z still
    // reaches 2 through the second unit.
    EXPECT_EQ(at(), Vec3(0.5f, 0, 1));

    // With every landed unit gone the marker keeps the last centre, not the origin.
    DestroyNow(&a->sceneObject());
    DestroyNow(&b->sceneObject());
    Frames(3);
    EXPECT_EQ(at(), Vec3(0.5f, 0, 1));
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

TEST_F(GameControllerTest, ADestroyedControllerNoLongerHearsTheBus) {
    LevelParts first = MakeLevel();
    // Other services of the level listen too; one level's worth of listeners stays one.
    const size_t fightListeners = GameController::StartFightEvent.Count();
    // Measured while one level is alive, to be compared with the second level after the first has
    // been destroyed. A listener left behind would push the later numbers above these.
    const size_t launchListeners = GameController::AllBoatSpawnedEvent.Count();
    const size_t deathListeners = GameController::DieBotEvent.Count();
    DestroyNow(first.root);
    LevelParts second = MakeLevel();
    GameController& gc = *second.controller;
    gc.countGreen(2);

    GameController::DeadBot(false);
    EXPECT_EQ(gc.countGreen(), 1);  // one controller heard it, not two
    EXPECT_EQ(GameController::DieBotEvent.Count(), deathListeners);
    EXPECT_EQ(GameController::StartFightEvent.Count(), fightListeners);
    EXPECT_EQ(GameController::AllBoatSpawnedEvent.Count(), launchListeners);

    DestroyNow(second.root);
    // With the second level gone too, the events must be empty: neither the controller nor another
    // service of the level may stay subscribed.
    EXPECT_EQ(GameController::DieBotEvent.Count(), 0u);
    EXPECT_EQ(GameController::StartFightEvent.Count(), 0u);
    EXPECT_EQ(GameController::AllBoatSpawnedEvent.Count(), 0u);
    // The army is saved so that the fight start has something to launch. The three calls then run
    // with nobody listening and must pass without an exception.
    SaveOneUnitArmy();
    GameController::FightStart();
    GameController::AllBoatSpawn();
    GameController::DeadBot(true);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

TEST_F(GameControllerTest, TheLinkerFindsEachServiceOnce) {
    LevelParts level = MakeLevel();
    Linker& linker = *level.linker;
    EXPECT_EQ(linker.gameController.Get(), level.controller);
    EXPECT_EQ(linker.uiManager.Get(), Scene::FindFirst<UIManager>());
    EXPECT_EQ(linker.boatSpawner.Get(), Scene::FindFirst<BoatSpawner>());
    EXPECT_EQ(linker.mergeHub.Get(), Scene::FindFirst<MergerHub>());
    EXPECT_EQ(linker.tutorial.Get(), Scene::FindFirst<Tutorial>());
    EXPECT_EQ(linker.zoomCamera.Get(), Scene::FindFirst<ZoomCamera>());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Found once: a service that arrives later is not picked up.
    Make("LateHud").Add<UIManager>();
    // The HUD that was linked goes away while the late one stays. The link must then read as null
    // and not move over to the newcomer.
    DestroyNow(&Scene::FindFirst<UIManager>()->sceneObject());
    Frames(1);
    EXPECT_EQ(linker.uiManager, nullptr);
}

TEST_F(GameControllerTest, AMissingServiceIsNamedOnceAndSkipped) {
    LevelParts level = MakeLevel({.withUi = false});
    // One missing service costs one error, and the Linker goes on to link the others, such as the
    // tutorial checked below.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "UIManager"), 1);
    EXPECT_EQ(level.linker->uiManager, nullptr);
    EXPECT_NE(level.linker->tutorial, nullptr);

    Frames(2);  // the first frame asks the missing HUD for the prices
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    // Still the single error from the start: using the empty link during the frames neither throws
    // nor reports it again.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(GameControllerTest, WithoutALinkerOrALevelConfigTheMatchStillRuns) {
    // Only the controller exists here. There is no centre marker to move and no config to say
    // whether buildings count.
    SceneObject& root = Make("Bare", nullptr, false);
    auto* gc = Make("GameController", &root.transform()).Add<GameController>();
    root.SetActive(true);
    EXPECT_EQ(log.Count(LogLevel::Error, "Linker"), 1);

    gc->enemyList.emplace_back(MakeUnit(true));
    gc->enemyList.emplace_back(MakeUnit(true));
    gc->GetEnemyCount();
    // A landed unit together with the launch of the last boat gives the controller a centre to
    // place, so the following frames go through that path without a Linker.
    gc->greenList.emplace_back(MakeUnit(false, {1, 2, 3}));
    GameController::AllBoatSpawn();
    Frames(3);
    GameController::DeadBot(true);
    GameController::DeadBot(true);
    // Without ConfigLevel the last unit does not decide; reported once, not per death.
    EXPECT_EQ(gc->countEnemy, 0);
    EXPECT_FALSE(gc->win);
    EXPECT_EQ(log.Count(LogLevel::Error, "ConfigLevel"), 1);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

}  // namespace
