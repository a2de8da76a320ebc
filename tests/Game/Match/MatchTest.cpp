/*
 * Plays a match from the first purchase to its end and checks who won. The constructor points the
 * catalogue at full unit templates, BuildLevel assembles the scene with its lifecycle suspended
 * and then starts it, and Play buys units, starts the fight, taps the water and steps frames until
 * the controller reports a result. The order matters: the catalogue must be ready before the
 * controller starts, and the tap comes only after the merge stage has ended. The tests vary the
 * number of purchases against two enemies and then read the controller's counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiButton.h"
#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiText.h"
#include "Game/Boats/Boat.h"
#include "Game/Boats/BoatContainer.h"
#include "Game/Board/BoatMergeHub.h"
#include "Game/Boats/BoatSpawner.h"
#include "Game/Boats/BoatUiContainer.h"
#include "Game/Board/BotMergeHub.h"
#include "Game/Board/Point.h"
#include "Game/Support/UnitFixture.h"
#include "Tarn/Databases/GameProgressionDatabase.h"

using namespace Engine;
using HaldenScripts::GameController;
using Kind = BotRoot::AttackType;

namespace {

// One whole level in code: the board with one boat, the HUD, the launch strip, water, an island
// with a shore that makes units jump, and two enemy units. The player's units are real unit
// templates, bought through the merge board and launched by a tap.
class MatchTest : public GameTests::UnitTest {
protected:
    MatchTest() {
        // Only the template pointer of each row is replaced, so the rest of the row keeps its
        // values. Both lists must already hold at least three rows, since they are indexed without
        // a check.
        for (int level = 0; level < 3; ++level) {
            catalogue->unitsMelee[size_t(level)].bot = &UnitTemplate(Kind::melee, level);
            catalogue->unitsRange[size_t(level)].bot = &UnitTemplate(Kind::range, level);
        }
    }

    // A player unit as a template: what UnitTest assembles in the scene, plus the drag part.
    SceneObject& UnitTemplate(Kind kind, int level) {
        SceneObject& o = Templates::Store().Create(std::string(kind == Kind::melee ? "Melee" : "Range") +
                                                   std::to_string(level));
        o.SetTag("Bot");
        auto* root = o.Add<BotRoot>();
        root->attackType = kind;
        root->level = level;
        o.Add<BotMovement>();
        o.Add<BotFightHub>();
        auto* health = o.Add<Tarn::Gameplay::Health>();
        health->_maxPoints = 1;
        health->_isGrayOnDie = true;
        // The agent starts disabled because the board, at z = -200, lies far outside the walkable
        // ground.
        o.Add<NavAgent>()->SetEnabled(false);
        o.Add<AnimationController>()->SetController(animations);
        // The centre is at half the height, 0.9 of 1.8, which puts the foot of the capsule at the
        // object's origin.
        o.Add<Collider>()->MakeCapsule(0.4f, 1.8f, CapsuleAxis::Y, {0, 0.9f, 0});
        o.Add<RigidBody>()->SetKinematic(true);
        o.Add<BotMergeHub>();
        return o;
    }

    void BuildLevel(int enemies) {
        Random::Seed(31);
        Island(30, {0, 0, 20});  // the walkable ground: z from 5 to 35
        // Holds the roots alone, in creation order. Children are left out because they are started
        // through their root.
        std::vector<SceneObject*> order;
        auto make = [&](const std::string& name, Transform* parent = nullptr) -> SceneObject& {
            SceneObject& o = Make(name, parent);
            if (!parent) order.push_back(&o);
            return o;
        };
        // Nothing starts while the level is being put together, so components can be wired after
        // Add and still find their fields set and the other objects present when they start.
        scene().SuspendLifecycle();
        machine = make("Machine").Add<Tarn::Core::GameStateMachine>();
        db = make("Database").Add<Tarn::Databases::GameProgressionDatabase>();
        SceneObject& cam = make("MainCamera");
        cam.transform().SetPosition({0, 40, 0});
        cam.transform().SetEulerAngles({90, 0, 0});
        camera = cam.Add<Camera>();
        camera->SetMain(true);

        // The board, far from the sea; one boat of three cells.
        SceneObject& boardBoat = make("Boat0");
        boardBoat.transform().SetPosition({0, 0, -200});
        boardBoat.Add<BoatContainer>()->id = 0;
        auto* boat = boardBoat.Add<BoatMergeHub>();
        for (int c = 0; c < 3; ++c) {
            SceneObject& cell = make("Cell" + std::to_string(c), &boardBoat.transform());
            // Cells 0, 1 and 2 land at x = -1.5, 0 and 1.5.
            cell.transform().SetLocalPosition({-1.5f + 1.5f * float(c), 0, 0});
            auto* point = cell.Add<Point>();
            // The link has to be made both ways: the cell names its boat, and the boat lists the
            // cell.
            point->boatMergeHub = boat;
            boat->points.emplace_back(point);
        }

        SceneObject& hud = make("Hud");
        hud.Add<Canvas>();
        ui = hud.Add<UIManager>();
        SceneObject& panel = make("MergePanel", &hud.transform());
        ui->mergePanel = &panel;
        ui->meleeBtn = make("MeleeBtn", &panel.transform()).Add<UiButton>();
        ui->archerBtn = make("ArcherBtn", &panel.transform()).Add<UiButton>();
        ui->meleePrice = make("MeleePrice", &panel.transform()).Add<UiText>();
        ui->archerPrice = make("ArcherPrice", &panel.transform()).Add<UiText>();
        SceneObject& strip = make("BoatScroll", &hud.transform());
        ui->boatScroll = strip.Add<UiGroup>();
        SceneObject& fight = make("FightInfo", &hud.transform());
        ui->fightInfo = fight.Add<UiGroup>();
        ui->enemyCountText = make("EnemyCount", &fight.transform()).Add<UiText>();
        ui->greenCountText = make("GreenCount", &fight.transform()).Add<UiText>();
        ui->moneyLoseText = make("MoneyLose", &hud.transform()).Add<UiText>();

        board = make("Board").Add<MergerHub>();
        board->boats.emplace_back(boat);
        spawner = make("Spawner").Add<BoatSpawner>();
        spawner->boatUi = &strip;
        SceneObject& button = make("LaunchButton", &strip.transform());
        button.Add<UiRect>();
        button.Add<UiImage>();
        auto* launch = button.Add<BoatUiContainer>();
        launch->boatInfo = {"plain", "lit"};
        spawner->boatUiContainers.emplace_back(launch);
        SceneObject& boatTemplate = Templates::Store().Create("Boat");
        boatTemplate.Add<BoatContainer>();
        boatTemplate.Add<HaldenScripts::Boat>()->speed = 6;
        boatTemplate.Add<Collider>()->MakeBox({1, 2, 1});
        boatTemplate.Add<RigidBody>()->SetKinematic(true);
        spawner->boat = &boatTemplate;

        make("Tutorial").Add<Tutorial>();
        make("Config").Add<ConfigLevel>()->noBuilding = true;
        make("Zoom").Add<ZoomCamera>();
        make("Linker").Add<HaldenScripts::Linker>();
        gc = make("GameController").Add<GameController>();
        gc->botData = catalogue;

        SceneObject& water = make("Water");
        water.SetTag("Water");
        // The box is centred at y = -0.5 and z = -10, so its top is at y = 0 and it covers z from
        // -25 to 5, where the island begins.
        water.Add<Collider>()->MakeBox({30, 1, 30}, {0, -0.5f, -10});
        SceneObject& island = make("Island");
        island.SetTag("Island");
        island.transform().SetPosition({0, 0, 20});
        island.Add<Collider>()->MakeBox({30, 4, 30});
        SceneObject& shore = make("Shore");
        shore.SetTag("Jump");
        auto* jump = shore.Add<Collider>();
        // Relative to the scene origin this strip covers z from 5.75 to 7.25, just inside the
        // island's near edge at z = 5. As a trigger it reports units without blocking them.
        jump->MakeBox({30, 4, 1.5f}, {0, 1, 6.5f});
        jump->SetTrigger(true);

        scene().ResumeLifecycle();
        // Starts in creation order, so the state machine and the database come first and the
        // controller comes after the services it works with.
        for (SceneObject* o : order) o->StartLifecycle();
        db->Money.SetValue(1000);

        Transform& reds = Group(true);
        for (int i = 0; i < enemies; ++i) {
            // Two enemies stand at x = -2 and x = 2 in the middle of the island, turned towards
            // the side the boat comes from.
            BotRoot& enemy = Unit(reds, {Kind::melee, 0, {-2.0f + 4.0f * float(i), 0, 20}, {1, 1, 1}, "Enemy"});
            enemy.transform().SetRotation(Quat::Looking({0, 0, -1}));
        }
    }

    // Buys, fights and taps; returns how the level ended.
    std::string Play(int purchases, int enemies) {
        BuildLevel(enemies);
        Frames(40);  // the board settles: cells, boats' flags, purchase buttons
        // The boat has three cells, so three purchases fill it.
        for (int i = 0; i < purchases; ++i) board->SpawnNewUnit(true);
        // The 0 is the id BuildLevel gave the board's boat. With no purchase there must be no
        // saved army either.
        EXPECT_EQ(BoatContainer::HasSavedArmy(0), purchases > 0);
        GameController::FightStart();
        Frames(40);  // the merge stage ends half a second after the fight button
        EXPECT_FALSE(GameController::MergeStage);
        // The point is on the water's surface, short of the island. Projecting it through the
        // camera keeps the tap right for any screen size.
        const Vec3 s = camera->WorldToScreen({0, 0, -6});
        InputScript::Get().Click({s.x, s.y});
        Frames(3);
        // The boat template sits in the template store and must not be counted, so a size of one
        // means the tap launched a single boat.
        EXPECT_EQ(Scene::FindAll<HaldenScripts::Boat>().size(), 1u);
        // At 60 frames a second this allows 90 seconds, or 5400 frames. A match that never ends
        // falls out of the loop and is reported as undecided instead of hanging the test.
        for (int frame = 0; frame < 60 * 90 && !gc->win && !gc->lose; ++frame) Frames(1);
        EXPECT_EQ(log.Count(LogLevel::Exception), 0);
        // The result comes from the states the machine has entered, not from the controller's
        // flags that ended the loop. A flag raised without its state gives "undecided".
        if (machine->Was<Tarn::Core::WinState>()) return "won";
        if (machine->Was<Tarn::Core::LoseState>()) return "lost";
        return "undecided";
    }

    // These are null until BuildLevel fills them, and the test does not delete them, as they
    // belong to objects of the scene.
    Tarn::Core::GameStateMachine* machine = nullptr;
    Tarn::Databases::GameProgressionDatabase* db = nullptr;
    Camera* camera = nullptr;
    UIManager* ui = nullptr;
    MergerHub* board = nullptr;
    BoatSpawner* spawner = nullptr;
};

TEST_F(MatchTest, ABoughtArmySailsLandsAndWins) {
    EXPECT_EQ(Play(3, 2), "won");
    // The whole crew went ashore and counted for the match.
    EXPECT_EQ(gc->greenList.size(), 3u);
    // The win has to come with no enemy left in the count.
    EXPECT_EQ(gc->countEnemy, 0);
}

TEST_F(MatchTest, AWeakerArmyLoses) {
    // One unit against two, so the loss must come from the fight itself, after a normal launch.
    EXPECT_EQ(Play(1, 2), "lost");
    EXPECT_EQ(gc->countGreen(), 0);
}

}  // namespace
