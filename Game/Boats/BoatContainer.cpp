#include "Game/Boats/BoatContainer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Engine/Core/Application.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Log.h"
#include "Engine/Math/Quat.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/StorageError.h"
#include "Game/Board/BoatMergeHub.h"
#include "Game/Units/BotData.h"
#include "Game/Board/BotMergeHub.h"
#include "Game/Match/GameController.h"
#include "Game/Match/Linker.h"
#include "Tarn/Databases/ProgressSave.h"

namespace {

// Orientation of a unit model standing in a boat: on the board it looks at the player, on a
// launched boat along the boat's heading.
constexpr Engine::Vec3 kBoardUnitEuler{270, 60, 120};
constexpr Engine::Vec3 kLaunchedUnitEuler{270, 90, 90};

const char* KindName(bool melee) { return melee ? "melee" : "ranged"; }

// The armies as this launch last meant to save them. Once a save has failed (a full disk, a
// lock held too long) the game goes on with these, so a fight can still start and the boats carry
// the crews the player sees; a new launch reads the store again.
struct ArmyCache final : Engine::EngineModule {
    struct Army {
        std::vector<int32_t> levels;
        std::vector<Engine::Vec3> positions;
        std::vector<bool> kinds;
    };
    std::map<int32_t, Army> armies;
};

ArmyCache::Army* CachedArmy(int32_t id) {
    // While every save succeeds the store is the army; only after a failure may it lag behind.
    if (Tarn::Databases::ProgressSave::FirstFailure().empty()) return nullptr;
    auto& armies = Engine::Application::Current().Module<ArmyCache>().armies;
    auto found = armies.find(id);
    return found == armies.end() ? nullptr : &found->second;
}

}  // namespace

// The lists are run-time state rebuilt from the store; they are left out of reflection so that
// a copy of a boat never starts with another boat's crew.
void BoatContainer::Reflect(Engine::TypeBuilder<BoatContainer>& t) {
    t.Field("id", &BoatContainer::id, "number of the saved army (0, 1, 2)")
        .Method("InitData", &BoatContainer::InitData)
        .Method("SaveLists", &BoatContainer::SaveLists);
}

void BoatContainer::OnCreated() {
    _linker = Engine::Scene::FindFirst<HaldenScripts::Linker>();
    _boatMergeHub = Get<BoatMergeHub>();
    // The board's boats own the saved armies; a launched boat only reads one.
    if (_boatMergeHub) Tarn::Databases::ProgressSave::AddResave(this, [this] { SaveLists(); });
}

void BoatContainer::OnDestroyed() { Tarn::Databases::ProgressSave::RemoveResaves(this); }

void BoatContainer::OnFirstFrame() { InitData(); }

bool BoatContainer::HasSavedArmy(int32_t id) {
    if (const ArmyCache::Army* army = CachedArmy(id)) return !army->levels.empty();
    const std::string key = LevelsKey(id);
    try {
        return Engine::SaveStore::KeyExists(key) && !Engine::SaveStore::Load(key, std::vector<int32_t>{}).empty();
    } catch (const Engine::Error& error) {
        Engine::Log::Error("BoatContainer: the saved army \"" + key + "\" cannot be read (" + error.what() +
                           "); boat " + std::to_string(id) + " counts as empty");
        return false;
    }
}

bool BoatContainer::AnySavedArmy() {
    for (int32_t id = 0; id < kBoatCount; ++id)
        if (HasSavedArmy(id)) return true;
    return false;
}

void BoatContainer::InitData() {
    const std::string levelsKey = LevelsKey(id);
    std::vector<int32_t> levels = bots;
    std::vector<Engine::Vec3> positions = posBots;
    std::vector<bool> kinds = botType;
    try {
        if (const ArmyCache::Army* army = CachedArmy(id)) {
            levels = army->levels;
            positions = army->positions;
            kinds = army->kinds;
        } else {
            if (!Engine::SaveStore::KeyExists(levelsKey)) return;
            levels = Engine::SaveStore::Load(levelsKey, levels);
            positions = Engine::SaveStore::Load(PositionsKey(id), positions);
            kinds = Engine::SaveStore::Load(KindsKey(id), kinds);
        }
    } catch (const Engine::Error& error) {
        Engine::Log::Error("BoatContainer: the saved army \"" + levelsKey + "\" cannot be read (" + error.what() +
                           "); boat " + std::to_string(id) + " starts empty");
        return;
    }

    const BotData* catalogue = nullptr;
    if (HaldenScripts::Linker* linker = _linker.Get())
        if (HaldenScripts::GameController* controller = linker->gameController.Get()) catalogue = controller->botData.Get();
    if (!catalogue) {
        if (!levels.empty())
            Engine::Log::Error("BoatContainer: no unit catalogue (GameController.botData) to build the saved army \"" +
                               levelsKey + "\" from; boat " + std::to_string(id) + " starts empty");
        return;
    }

    // An older build or a crash may have left lists that do not fit together or the catalogue;
    // what can be built is built, and the rest is dropped from all four lists alike.
    std::string problems;
    const size_t count = std::min({levels.size(), positions.size(), kinds.size()});
    if (levels.size() != count || positions.size() != count || kinds.size() != count)
        problems += "lists of unequal length (idBots " + std::to_string(levels.size()) + ", botPos " +
                    std::to_string(positions.size()) + ", botType " + std::to_string(kinds.size()) + ")";

    botObject.clear();
    bots.clear();
    posBots.clear();
    botType.clear();
    BoatMergeHub* board = _boatMergeHub.Get();
    // A boat holds no more units than it has cells; a launched one no more than the largest
    // board boat could.
    const size_t room = board ? board->points.size() : size_t(kMaxUnits);
    bool overfull = false;
    for (size_t i = 0; i < count; ++i) {
        if (botObject.size() == room) {
            overfull = true;
            if (!problems.empty()) problems += "; ";
            problems += std::to_string(count - i) + " entries from entry " + std::to_string(i) +
                        " on do not fit the boat's " + std::to_string(room) + " cells";
            break;
        }
        const std::vector<UnitData>& row = kinds[i] ? catalogue->unitsMelee : catalogue->unitsRange;
        const int32_t level = levels[i];
        Engine::SceneObject* original = level >= 0 && size_t(level) < row.size() ? row[size_t(level)].bot.Get() : nullptr;
        if (!std::isfinite(positions[i].x) || !std::isfinite(positions[i].y) || !std::isfinite(positions[i].z)) {
            if (!problems.empty()) problems += "; ";
            problems += "entry " + std::to_string(i) + " has a position that is not a finite number";
            continue;
        }
        if (!original) {
            if (!problems.empty()) problems += "; ";
            problems += "entry " + std::to_string(i) + " is a " + KindName(kinds[i]) + " unit of level " +
                        std::to_string(level) + ", which the catalogue does not have";
            continue;
        }
        Engine::SceneObject& unit = Engine::Instantiate(*original, positions[i], Engine::Quat::Identity(), &transform());
        botObject.emplace_back(&unit);
        bots.push_back(level);
        posBots.push_back(positions[i]);
        botType.push_back(kinds[i]);
        unit.transform().SetLocalPosition(positions[i]);
        if (board) {
            if (BotMergeHub* drag = unit.Get<BotMergeHub>()) drag->_currentBoat = board;
            unit.transform().SetLocalEulerAngles(kBoardUnitEuler);
        } else {
            unit.transform().SetLocalEulerAngles(kLaunchedUnitEuler);
        }
    }
    if (!problems.empty())
        Engine::Log::Error("BoatContainer: the saved army \"" + levelsKey + "\" is damaged: " + problems + "; built " +
                           std::to_string(botObject.size()) + " of " + std::to_string(levels.size()) + " units");
    // The board owns the save: what does not fit is dropped from it too.
    if (overfull && board) SaveLists();
}

void BoatContainer::AddBot(int32_t idBot, Engine::Vec3 pos, Engine::SceneObject* bot, bool melee) {
    bots.push_back(idBot);
    posBots.push_back(pos);
    botObject.emplace_back(bot);
    botType.push_back(melee);
    SaveLists();
}

int BoatContainer::IndexOf(const Engine::SceneObject* bot, const char* operation) const {
    if (bot)
        for (size_t i = 0; i < botObject.size(); ++i)
            if (botObject[i].Get() == bot) return int(i);
    Engine::Log::Error(std::string("BoatContainer: ") + operation + " of \"" + (bot ? bot->name() : "nothing") +
                       "\", which boat " + std::to_string(id) + " does not list; nothing changed");
    return -1;
}

void BoatContainer::RemoveBot(Engine::SceneObject* bot) {
    const int i = IndexOf(bot, "RemoveBot");
    if (i < 0) return;
    botObject.erase(botObject.begin() + i);
    bots.erase(bots.begin() + i);
    posBots.erase(posBots.begin() + i);
    botType.erase(botType.begin() + i);
    SaveLists();
}

void BoatContainer::UpdatePos(Engine::SceneObject* bot) {
    const int i = IndexOf(bot, "UpdatePos");
    if (i < 0) return;
    posBots[size_t(i)] = bot->transform().localPosition();
    SaveLists();
}

void BoatContainer::SaveLists() {
    Engine::Application::Current().Module<ArmyCache>().armies[id] = {bots, posBots, botType};
    // One transaction: a crash between the three writes would leave lists of different lengths.
    try {
        Engine::SaveStore::Transaction([this] {
            Engine::SaveStore::Save(LevelsKey(id), bots);
            Engine::SaveStore::Save(PositionsKey(id), posBots);
            Engine::SaveStore::Save(KindsKey(id), botType);
        });
    } catch (const Engine::StorageError& error) {
        // Part of a player action: the whole action is taken back, not just these lists.
        if (Engine::SaveStore::InTransaction()) throw;
        Engine::Log::Error("BoatContainer: the army of boat " + std::to_string(id) + " could not be saved (" +
                           error.what() + "); the store keeps the one saved before");
    }
}

ENGINE_REGISTER(BoatContainer, Engine::Component)
