#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quat.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/UiDragControl.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Game/Boats/BoatContainer.h"
#include "Game/Board/BoatMergeHub.h"
#include "Game/Boats/BoatSpawner.h"
#include "Game/Boats/BoatUiContainer.h"
#include "Game/Units/BotData.h"
#include "Game/Boats/Boat.h"
#include "Game/Board/BotMergeHub.h"
#include "Game/Units/BotMovement.h"
#include "Game/Units/BotRoot.h"
#include "Game/Match/GameController.h"
#include "Game/Match/Linker.h"
#include "Game/Board/MergerHub.h"
#include "Game/Board/Point.h"
#include "Game/Support/GameFixture.h"
#include "Game/Hud/Tutorial.h"
#include "Game/Hud/UIManager.h"
#include "Game/Cameras/ZoomCamera.h"

namespace GameTests {

// A level's services with a unit catalogue of three levels per kind, whose templates are named
// after their kind and level ("Melee0" .. "Range2") so that a rebuilt crew can be read back.
class BoatTest : public GameTest {
protected:
    BoatTest() {
        catalogue = &Engine::Assets::Add<BotData>("BotData");
        for (int level = 0; level < kLevels; ++level) {
            catalogue->unitsMelee.push_back(Unit("Melee" + std::to_string(level)));
            catalogue->unitsRange.push_back(Unit("Range" + std::to_string(level)));
        }
    }

    static constexpr int kLevels = 3;

    // The services the Linker looks for, and a launch strip of `buttons` buttons on an overlay
    // canvas (150 x 150 each, 200 units apart from (100, 100)), started together as a scene
    // load does. `configure` runs before anything is created.
    void MakeLevel(int buttons = 0, const std::function<void()>& configure = {}) {
        Engine::SceneObject& root = Make("Level", nullptr, false);
        Engine::Transform* r = &root.transform();
        spawner = Make("Spawner", r).Add<BoatSpawner>();
        Make("Hud", r).Add<UIManager>();
        Make("Board", r).Add<MergerHub>();
        Make("Tutorial", r).Add<Tutorial>();
        Make("Zoom", r).Add<ZoomCamera>();
        linker = Make("Linker", r).Add<HaldenScripts::Linker>();
        controller = Make("GameController", r).Add<HaldenScripts::GameController>();
        controller->botData = catalogue;
        Engine::SceneObject& canvas = Make("Canvas", r);
        canvas.Add<Engine::Canvas>();
        // Under the strip: the whole screen turns sideways drags into "Horizontal", 1/64 per pixel.
        Engine::SceneObject& drag = Make("DragArea", &canvas.transform());
        drag.Add<Engine::UiRect>()->SetAnchors({0, 0}, {1, 1});
        drag.Add<Engine::UiImage>()->SetColor({1, 1, 1, 0});
        drag.Add<Engine::UiDragControl>()->SetSensitivity(float(Engine::Screen::Width()) / 64);
        Engine::SceneObject& strip = Make("Strip", &canvas.transform());
        spawner->boatUi = &strip;
        strip.Add<Engine::UiRect>()->SetAnchors({0, 0}, {1, 1});
        this->buttons.clear();
        for (int i = 0; i < buttons; ++i) {
            Engine::SceneObject& o = Make("Button" + std::to_string(i), &strip.transform());
            auto* rect = o.Add<Engine::UiRect>();
            rect->SetAnchors({0, 0}, {0, 0});
            rect->SetPivot({0.5f, 0.5f});
            rect->SetSizeDelta({150, 150});
            rect->SetAnchoredPosition(ButtonCentre(i));
            o.Add<Engine::UiImage>();
            auto* button = o.Add<BoatUiContainer>();
            button->id = i;
            button->boatInfo = {"plain", "lit"};
            spawner->boatUiContainers.emplace_back(button);
            this->buttons.push_back(button);
        }
        if (configure) configure();
        root.SetActive(true);
    }

    static Engine::Vec2 ButtonCentre(int i) { return {175.0f + 200.0f * float(i), 175}; }

    // The fight seen from above: a camera 40 units over the origin looking down, water over
    // x in [-10, 10], z in [-20, 5] with its top at y = 0, an island of 8 x 8 around (0, 0, 15)
    // with its top at y = 2, and the boat template the spawner launches (sailing at `speed`).
    void MakeSea(float speed = 5) {
        Engine::SceneObject& cam = Make("MainCamera");
        cam.transform().SetPosition({0, 40, 0});
        cam.transform().SetEulerAngles({90, 0, 0});
        camera = cam.Add<Engine::Camera>();
        camera->SetMain(true);

        Engine::SceneObject& water = Make("Water");
        water.SetTag("Water");
        water.Add<Engine::Collider>()->MakeBox({20, 1, 25}, {0, -0.5f, -7.5f});
        island = &Make("Island");
        island->SetTag("Island");
        island->transform().SetPosition({0, 0, 15});
        island->Add<Engine::Collider>()->MakeBox({8, 4, 8});

        Engine::SceneObject& boat = Engine::Templates::Store().Create("Boat");
        boat.Add<BoatContainer>();
        boat.Add<HaldenScripts::Boat>()->speed = speed;
        boat.Add<Engine::Collider>()->MakeBox({1, 2, 1});
        boat.Add<Engine::RigidBody>()->SetKinematic(true);
        spawner->boat = &boat;
    }

    Engine::Vec2 ScreenOf(Engine::Vec3 world) const {
        const Engine::Vec3 s = camera->WorldToScreen(world);
        return {s.x, s.y};
    }
    Engine::InputScript& script() { return Engine::InputScript::Get(); }
    // A still tap: press and release at the same point.
    void Tap(Engine::Vec3 world) {
        script().Click(ScreenOf(world));
        Frames(3);
    }
    // A press at `world` dragged `pixels` sideways over four frames, released there.
    void Swipe(Engine::Vec3 world, float pixels) {
        const Engine::Vec2 from = ScreenOf(world);
        script().Drag(from, {from.x + pixels, from.y}, 4);
        Frames(7);
    }
    static std::vector<HaldenScripts::Boat*> Boats() { return Engine::Scene::FindAll<HaldenScripts::Boat>(); }

    // The fight button, then the end of the merge stage as the HUD brings it 0.5 s later.
    void StartFight() {
        HaldenScripts::GameController::FightStart();
        HaldenScripts::GameController::MergeStage = false;
    }

    static constexpr Engine::Vec3 kOnWater{-3, 0, -8};
    static constexpr Engine::Vec3 kOnIsland{0, 2, 15};
    static constexpr Engine::Vec3 kOffTheWater{12, 0, -8};

    // A merge-board boat at `position` with `cells` cells one unit apart along x.
    BoatMergeHub& MakeBoardBoat(int32_t id, int cells = 3, Engine::Vec3 position = {}) {
        Engine::SceneObject& boat = Make("Boat" + std::to_string(id), nullptr, false);
        boat.transform().SetPosition(position);
        auto* container = boat.Add<BoatContainer>();
        container->id = id;
        auto* hub = boat.Add<BoatMergeHub>();
        for (int i = 0; i < cells; ++i) {
            Engine::SceneObject& cell = Make("Cell" + std::to_string(i), &boat.transform());
            cell.transform().SetLocalPosition({float(i), 0, 0});
            auto* point = cell.Add<Point>();
            point->boatMergeHub = hub;
            hub->points.emplace_back(point);
        }
        boat.SetActive(true);
        return *hub;
    }

    // The container of a launched boat, which has no merge-board part.
    BoatContainer& MakeLaunchedContainer(int32_t id, Engine::Vec3 position = {}) {
        Engine::SceneObject& boat = Make("Launched" + std::to_string(id), nullptr, false);
        boat.transform().SetPosition(position);
        auto* container = boat.Add<BoatContainer>();
        container->id = id;
        boat.SetActive(true);
        return *container;
    }

    // A unit of the catalogue placed in a boat as the merge board places it.
    Engine::SceneObject& PlaceUnit(BoatContainer& boat, bool melee, int level, Engine::Vec3 local) {
        const auto& row = melee ? catalogue->unitsMelee : catalogue->unitsRange;
        Engine::SceneObject& unit = Engine::Instantiate(*row[size_t(level)].bot, {}, Engine::Quat::Identity(),
                                                        &boat.transform());
        unit.transform().SetLocalPosition(local);
        return unit;
    }

    static void SaveArmy(int32_t id, const std::vector<int32_t>& levels, const std::vector<Engine::Vec3>& positions,
                         const std::vector<bool>& kinds) {
        Engine::SaveStore::Save(BoatContainer::LevelsKey(id), levels);
        Engine::SaveStore::Save(BoatContainer::PositionsKey(id), positions);
        Engine::SaveStore::Save(BoatContainer::KindsKey(id), kinds);
    }

    struct SavedArmy {
        std::vector<int32_t> levels;
        std::vector<Engine::Vec3> positions;
        std::vector<bool> kinds;
    };
    static SavedArmy LoadArmy(int32_t id) {
        return {Engine::SaveStore::Load(BoatContainer::LevelsKey(id), std::vector<int32_t>{}),
                Engine::SaveStore::Load(BoatContainer::PositionsKey(id), std::vector<Engine::Vec3>{}),
                Engine::SaveStore::Load(BoatContainer::KindsKey(id), std::vector<bool>{})};
    }

    // The names of the crew's objects, in list order ("-" for an entry whose object is gone).
    static std::vector<std::string> CrewNames(const BoatContainer& boat) {
        std::vector<std::string> out;
        for (const auto& unit : boat.botObject) out.push_back(unit ? unit->name() : "-");
        return out;
    }

    BotData* catalogue = nullptr;
    HaldenScripts::Linker* linker = nullptr;
    HaldenScripts::GameController* controller = nullptr;
    BoatSpawner* spawner = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::SceneObject* island = nullptr;
    std::vector<BoatUiContainer*> buttons;

private:
    static UnitData Unit(const std::string& name) {
        Engine::SceneObject& unit = Engine::Templates::Store().Create(name);
        unit.SetTag("Bot");
        unit.Add<BotMergeHub>();
        auto* root = unit.Add<BotRoot>();
        root->attackType = name.starts_with("Melee") ? BotRoot::AttackType::melee : BotRoot::AttackType::range;
        root->level = name.back() - '0';
        unit.Add<BotMovement>();
        unit.Add<Engine::NavAgent>()->SetEnabled(false);
        UnitData data;
        data.bot = &unit;
        data.health = 10;
        data.damage = 1;
        data.speed = 3;
        return data;
    }
};

}  // namespace GameTests
