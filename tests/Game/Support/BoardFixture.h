#pragma once
#include <array>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Scene.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiButton.h"
#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiText.h"
#include "Game/Boats/BoatContainer.h"
#include "Game/Board/BoatMergeHub.h"
#include "Game/Boats/BoatSpawner.h"
#include "Game/Boats/BoatUiContainer.h"
#include "Game/Units/BotData.h"
#include "Game/Board/BotMergeHub.h"
#include "Game/Units/BotRoot.h"
#include "Game/Match/ConfigLevel.h"
#include "Game/Match/GameController.h"
#include "Game/Match/Linker.h"
#include "Game/Board/MergerHub.h"
#include "Game/Board/Point.h"
#include "Game/Support/GameFixture.h"
#include "Game/Hud/Tutorial.h"
#include "Game/Hud/UIManager.h"
#include "Game/Cameras/ZoomCamera.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/GameplaySettings.h"
#include "Tarn/Databases/GameProgressionDatabase.h"

namespace GameTests {

// One unit on the board, as the tests describe it.
struct UnitSpec {
    bool melee = true;
    int level = 0;
    friend bool operator==(const UnitSpec&, const UnitSpec&) = default;
};

// A merge board made in code: three boats of six cells (two rows of three, two units apart) at
// x = -8, 0 and 8, a camera looking down on them from the front, the HUD's two purchase buttons,
// the match controller with a catalogue of three melee and two ranged levels, and the services a
// level scene holds. Each boat is a root of the scene, as its saved positions are relative to it.
class BoardTest : public GameTest {
protected:
    static constexpr int kBoats = 3;
    static constexpr int kCells = 6;
    static constexpr int kCellLayer = 9;  // not seen by the pointer, only by the cells' queries

    BoardTest() {
        auto& settings = Engine::Assets::Add<Tarn::Gameplay::GameplaySettings>("GameplaySettings");
        (void)settings;
        catalogue = &Engine::Assets::Add<BotData>("BotData");
        for (int level = 0; level < 3; ++level) catalogue->unitsMelee.push_back(Row(true, level));
        for (int level = 0; level < 2; ++level) catalogue->unitsRange.push_back(Row(false, level));
        launchBoat = &Engine::Templates::Store().Create("LaunchBoat");
        launchBoat->Add<BoatContainer>();
    }

    UnitData Row(bool melee, int level) {
        auto& unit = Engine::Templates::Store().Create(std::string(melee ? "Melee" : "Range") + std::to_string(level));
        unit.SetTag("Bot");
        // A sphere, so that the body stays where it is whatever the fixed Euler angles of a
        // rebuilt army do to the unit.
        unit.Add<Engine::Collider>()->MakeSphere(0.8f);
        auto* root = unit.Add<BotRoot>();
        root->attackType = melee ? BotRoot::AttackType::melee : BotRoot::AttackType::range;
        root->level = level;
        unit.Add<BotMergeHub>();
        UnitData row;
        row.bot = &unit;
        row.health = 10;
        row.damage = 1;
        row.speed = 1;
        return row;
    }

    // The level scene, built whole and then started root by root, as a scene load does (every
    // object is in the scene before the first OnCreated). `passedLevels` is the progress the
    // boats unlock by.
    void BuildBoard(int passedLevels = 10, int64_t money = 100000) {
        Engine::SaveStore::Save("PassedLevels", passedLevels);
        std::vector<Engine::SceneObject*> order;
        auto make = [&](const std::string& name, Engine::Transform* parent = nullptr) -> Engine::SceneObject& {
            Engine::SceneObject& o = Make(name, parent);
            if (!parent) order.push_back(&o);
            return o;
        };
        scene().SuspendLifecycle();
        make("Machine").Add<Tarn::Core::GameStateMachine>();
        db = make("Database").Add<Tarn::Databases::GameProgressionDatabase>();

        Engine::SceneObject& cameraObject = make("MainCamera");
        camera = cameraObject.Add<Engine::Camera>();
        camera->SetMain(true);
        camera->SetCullingMask(~Engine::LayerMask::Layer(kCellLayer));
        cameraObject.transform().SetPosition({0, 16, -7});
        cameraObject.transform().Face({0, 0, 1});

        for (int b = 0; b < kBoats; ++b) {
            Engine::SceneObject& boatObject = make("Boat" + std::to_string(b));
            boatObject.transform().SetPosition({-8.0f + 8.0f * b, 0, 0});
            auto* container = boatObject.Add<BoatContainer>();
            container->id = b;
            auto* boat = boatObject.Add<BoatMergeHub>();
            boats[b] = boat;
            for (int c = 0; c < kCells; ++c) {
                Engine::SceneObject& cell = make("Cell" + std::to_string(c), &boatObject.transform());
                cell.transform().SetLocalPosition(CellOffset(c));
                cell.SetTag("Point");
                cell.SetLayer(kCellLayer);
                auto* collider = cell.Add<Engine::Collider>();
                collider->MakeBox({1.6f, 1.2f, 1.6f});
                collider->SetTrigger(true);
                auto* point = cell.Add<Point>();
                point->boatMergeHub = boat;
                boat->points.emplace_back(point);
                cells[b][c] = point;
            }
        }

        // The HUD as authored: the strip and the counters hidden, the hint off.
        Engine::SceneObject& hud = make("Hud");
        hud.Add<Engine::Canvas>();
        ui = hud.Add<UIManager>();
        Engine::SceneObject& panel = make("MergePanel", &hud.transform());
        ui->mergePanel = &panel;
        ui->meleeBtn = make("MeleeBtn", &panel.transform()).Add<Engine::UiButton>();
        ui->archerBtn = make("ArcherBtn", &panel.transform()).Add<Engine::UiButton>();
        ui->meleePrice = make("MeleePrice", &panel.transform()).Add<Engine::UiText>();
        ui->archerPrice = make("ArcherPrice", &panel.transform()).Add<Engine::UiText>();
        ui->boatScroll = make("BoatScroll", &hud.transform()).Add<Engine::UiGroup>();
        ui->boatScroll->SetAlpha(0);
        Engine::SceneObject& fight = make("FightInfo", &hud.transform());
        ui->fightInfo = fight.Add<Engine::UiGroup>();
        ui->fightInfo->SetAlpha(0);
        ui->enemyCountText = make("EnemyCount", &fight.transform()).Add<Engine::UiText>();
        ui->greenCountText = make("GreenCount", &fight.transform()).Add<Engine::UiText>();
        ui->moneyLoseText = make("MoneyLose", &hud.transform()).Add<Engine::UiText>();
        hub = make("Board").Add<MergerHub>();
        for (BoatMergeHub* boat : boats) hub->boats.emplace_back(boat);
        // The launch: one strip button, a boat template, and water behind the board.
        spawner = make("Spawner").Add<BoatSpawner>();
        Engine::SceneObject& button = make("LaunchButton", &hud.transform());
        button.Add<Engine::UiImage>()->SetRaycastTarget(false);
        auto* launchButton = button.Add<BoatUiContainer>();
        launchButton->boatInfo = {"plain", "lit"};
        spawner->boatUiContainers.emplace_back(launchButton);
        spawner->boat = launchBoat;
        Engine::SceneObject& water = make("Water");
        water.SetTag("Water");
        water.transform().SetPosition({0, -1, 12});
        water.Add<Engine::Collider>()->MakeBox({200, 1, 8});
        Engine::SceneObject& hint = make("Tutorial");
        tutorial = hint.Add<Tutorial>();
        tutorial->mainPanelTutorial = hint.Add<Engine::UiGroup>();
        tutorial->mainPanelTutorial->SetAlpha(0);
        tutorial->hand = &make("Hand", &hint.transform());
        tutorial->sendArmyText = &make("SendArmyText", &hint.transform());
        tutorial->hand->SetActive(false);
        tutorial->sendArmyText->SetActive(false);
        config = make("Config").Add<ConfigLevel>();
        config->noBuilding = true;
        zoom = withZoomCamera ? make("Zoom").Add<ZoomCamera>() : nullptr;
        make("Linker").Add<HaldenScripts::Linker>();
        controller = make("GameController").Add<HaldenScripts::GameController>();
        controller->botData = catalogue;

        scene().ResumeLifecycle();
        for (Engine::SceneObject* o : order) o->StartLifecycle();
        db->Money.SetValue(money);
    }

    static Engine::Vec3 CellOffset(int c) { return {-2.0f + 2.0f * (c % 3), 0, 2.0f * (c / 3)}; }

    // Past the cells' check (0.15 s) and the boats' flag refresh (0.2 s) and the buttons' (0.5 s).
    void Settle() { Frames(40); }

    // The fight button, with a unit bought first: a fight starts only with an army to launch.
    void BuyAndStartFight() {
        hub->SpawnNewUnit(true);
        HaldenScripts::GameController::FightStart();
    }

    // Removes the level scene, as leaving it does.
    void TearDownBoard() {
        scene().DestroyAll();
        Frames(1);
    }

    // Writes a saved army the way the boats keep it, before the board is built.
    static void SaveArmy(int boat, const std::vector<std::pair<UnitSpec, int>>& unitsAtCells) {
        std::vector<int32_t> levels;
        std::vector<Engine::Vec3> positions;
        std::vector<bool> kinds;
        for (const auto& [unit, cell] : unitsAtCells) {
            levels.push_back(unit.level);
            positions.push_back(CellOffset(cell));
            kinds.push_back(unit.melee);
        }
        Engine::SaveStore::Save(BoatContainer::LevelsKey(boat), levels);
        Engine::SaveStore::Save(BoatContainer::PositionsKey(boat), positions);
        Engine::SaveStore::Save(BoatContainer::KindsKey(boat), kinds);
    }

    BotMergeHub* UnitAt(int boat, int cell) const { return cells[boat][cell]->botController.Get(); }

    static UnitSpec SpecOf(const BotMergeHub& unit) { return {unit.IsMelee(), unit.Level()}; }

    // The screen point under which the unit's drag plane meets the vertical through `world`.
    Engine::Vec2 ScreenOverPlane(const BotMergeHub& unit, Engine::Vec3 world) const {
        const Engine::Vec3 n = camera->transform().forward();
        const Engine::Vec3 p = unit.transform().position();
        world.y = p.y - (n.x * (world.x - p.x) + n.z * (world.z - p.z)) / n.y;
        return camera->WorldToScreen(world).XY();
    }

    // A drag of the unit through the pointer system, dropped above `world` (its x and z).
    void DragTo(const BotMergeHub& unit, Engine::Vec3 world, int steps = 4) {
        const Engine::Vec2 from = camera->WorldToScreen(unit.transform().position()).XY();
        const Engine::Vec2 to = ScreenOverPlane(unit, world);
        Engine::InputScript::Get().Drag(from, to, steps);
        Frames(steps + 2);
    }
    void DragTo(const BotMergeHub& unit, const Point& cell, int steps = 4) {
        DragTo(unit, cell.transform().position(), steps);
    }

    // Where a saved local position puts a unit: the boat's cell at that offset, or -1.
    static int CellAtOffset(Engine::Vec3 local) {
        for (int c = 0; c < kCells; ++c)
            if (Engine::Vec3::Distance(local, CellOffset(c)) < 1e-3f) return c;
        return -1;
    }

    // A boat's saved army as the store holds it: (unit, cell) in saved order.
    using Army = std::vector<std::pair<UnitSpec, int>>;
    static Army SavedArmy(int boat) {
        const auto levels = Engine::SaveStore::Load<std::vector<int32_t>>(BoatContainer::LevelsKey(boat), {});
        const auto positions = Engine::SaveStore::Load<std::vector<Engine::Vec3>>(BoatContainer::PositionsKey(boat), {});
        const auto kinds = Engine::SaveStore::Load<std::vector<bool>>(BoatContainer::KindsKey(boat), {});
        Army army;
        for (size_t i = 0; i < levels.size(); ++i)
            army.push_back({{i < kinds.size() && kinds[i], levels[i]}, i < positions.size() ? CellAtOffset(positions[i]) : -2});
        return army;
    }

    // What stands on each cell: (boat, cell, unit), in board order.
    struct Placed {
        int boat, cell;
        UnitSpec unit;
        friend bool operator==(const Placed&, const Placed&) = default;
    };
    std::vector<Placed> Board() const {
        std::vector<Placed> out;
        for (int b = 0; b < kBoats; ++b)
            for (int c = 0; c < kCells; ++c)
                if (BotMergeHub* unit = UnitAt(b, c)) out.push_back({b, c, SpecOf(*unit)});
        return out;
    }

    // The board's invariants: every live unit is listed in exactly one boat's army (that of its
    // boat, whose object is its parent) with its level, kind and current local position, the
    // store holds the same lists; every busy cell points at a unit that points back; no unit
    // stands on two cells and every unit stands on one.
    void ExpectBoardConsistent() const {
        std::vector<BotMergeHub*> units = Engine::Scene::FindAll<BotMergeHub>();
        std::vector<Point*> cellOf(units.size(), nullptr);
        auto indexOf = [&](const BotMergeHub* unit) {
            for (size_t i = 0; i < units.size(); ++i)
                if (units[i] == unit) return int(i);
            return -1;
        };
        for (int b = 0; b < kBoats; ++b) {
            for (Point* cell : cells[b]) {
                BotMergeHub* unit = cell->botController.Get();
                EXPECT_EQ(cell->busy, unit != nullptr) << "boat " << b << " " << cell->sceneObject().name();
                if (!unit) continue;
                const int i = indexOf(unit);
                ASSERT_GE(i, 0) << "a cell points at a unit that is gone";
                EXPECT_EQ(cellOf[size_t(i)], nullptr) << "one unit on two cells";
                cellOf[size_t(i)] = cell;
                EXPECT_EQ(unit->currentPoint.Get(), cell);
            }
        }
        std::vector<int> listings(units.size(), 0);
        for (int b = 0; b < kBoats; ++b) {
            const BoatContainer& army = *boats[b]->boatContainer;
            ASSERT_EQ(army.botObject.size(), army.bots.size());
            ASSERT_EQ(army.botObject.size(), army.botType.size());
            ASSERT_EQ(army.botObject.size(), army.posBots.size());
            Army saved = SavedArmy(b);
            ASSERT_EQ(saved.size(), army.bots.size()) << "boat " << b;
            for (size_t e = 0; e < army.botObject.size(); ++e) {
                Engine::SceneObject* object = army.botObject[e].Get();
                ASSERT_NE(object, nullptr) << "boat " << b << " lists a unit that is gone";
                BotMergeHub* unit = object->Get<BotMergeHub>();
                const int i = indexOf(unit);
                ASSERT_GE(i, 0);
                ++listings[size_t(i)];
                EXPECT_EQ(unit->_currentBoat.Get(), boats[b]);
                EXPECT_EQ(unit->transform().parent(), &boats[b]->transform());
                EXPECT_EQ(army.bots[e], unit->Level());
                EXPECT_EQ(army.botType[e], unit->IsMelee());
                EXPECT_LT(Engine::Vec3::Distance(army.posBots[e], unit->transform().localPosition()), 1e-3f);
                EXPECT_EQ(saved[e].first, SpecOf(*unit));
                EXPECT_EQ(saved[e].second, CellAtOffset(unit->transform().localPosition()));
            }
        }
        for (size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(listings[i], 1) << units[i]->sceneObject().name() << " is in " << listings[i] << " armies";
            EXPECT_NE(cellOf[i], nullptr) << units[i]->sceneObject().name() << " stands on no cell";
        }
    }

    BotData* catalogue = nullptr;
    Engine::Camera* camera = nullptr;
    Tarn::Databases::GameProgressionDatabase* db = nullptr;
    std::array<BoatMergeHub*, kBoats> boats{};
    std::array<std::array<Point*, kCells>, kBoats> cells{};
    UIManager* ui = nullptr;
    MergerHub* hub = nullptr;
    HaldenScripts::GameController* controller = nullptr;
    Tutorial* tutorial = nullptr;
    ZoomCamera* zoom = nullptr;
    bool withZoomCamera = true;
    BoatSpawner* spawner = nullptr;
    Engine::SceneObject* launchBoat = nullptr;
    ConfigLevel* config = nullptr;
};

}  // namespace GameTests
