#pragma once
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quat.h"
#include "Engine/Storage/SaveStore.h"
#include "Game/BoatContainer.h"
#include "Game/BoatMergeHub.h"
#include "Game/BoatSpawner.h"
#include "Game/BotData.h"
#include "Game/BotMergeHub.h"
#include "Game/GameController.h"
#include "Game/Linker.h"
#include "Game/MergerHub.h"
#include "Game/Point.h"
#include "Game/Support/GameFixture.h"
#include "Game/Tutorial.h"
#include "Game/UIManager.h"
#include "Game/ZoomCamera.h"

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

    // The services the Linker looks for, started together as a scene load does.
    void MakeLevel() {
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
        root.SetActive(true);
    }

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

private:
    static UnitData Unit(const std::string& name) {
        Engine::SceneObject& unit = Engine::Templates::Store().Create(name);
        unit.Add<BotMergeHub>();
        UnitData data;
        data.bot = &unit;
        data.health = 10;
        data.damage = 1;
        data.speed = 3;
        return data;
    }
};

}  // namespace GameTests
