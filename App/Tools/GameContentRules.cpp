#include "App/Tools/GameContentRules.h"

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Units/BotData.h"
#include "Game/Units/BotRoot.h"
#include "Game/Combat/Building.h"
#include "Game/Match/ConfigLevel.h"
#include "Tarn/Core/GameplaySettings.h"

namespace {

void CheckRow(const std::vector<UnitData>& row, const char* rowName, BotRoot::AttackType kind, std::vector<std::string>& out) {
    for (size_t i = 0; i < row.size(); ++i) {
        const UnitData& u = row[i];
        const std::string where = std::string("BotData: ") + rowName + "[" + std::to_string(i) + "]: ";
        if (!(u.health > 0)) out.push_back(where + "health must be above 0, found " + std::to_string(u.health));
        if (!(u.damage > 0)) out.push_back(where + "damage must be above 0, found " + std::to_string(u.damage));
        const Engine::SceneObject* bot = u.bot.Get();
        if (!bot) {
            out.push_back(where + "has no unit template");
            continue;
        }
        const BotRoot* root = bot->FindInChildren<BotRoot>(true);
        if (!root) {
            out.push_back(where + "the template " + bot->name() + " has no BotRoot");
            continue;
        }
        if (root->level != int32_t(i))
            out.push_back(where + "the template " + bot->name() + " is of level " + std::to_string(root->level) + ", not " +
                          std::to_string(i));
        if (root->attackType != kind)
            out.push_back(where + "the template " + bot->name() + " is a " +
                          (root->attackType == BotRoot::AttackType::melee ? "melee" : "ranged") + " unit");
    }
}

void CheckLevels(const Tarn::Gameplay::GameplaySettings& settings, std::vector<std::string>& out) {
    for (size_t i = 0; i < settings.levels.size(); ++i) {
        const std::string where = "GameplaySettings: levels[" + std::to_string(i) + "]: ";
        const Engine::SceneObject* level = settings.levels[i].Get();
        if (!level) {
            out.push_back(where + "is empty");
            continue;
        }
        const ConfigLevel* config = level->FindInChildren<ConfigLevel>(true);
        if (!config) {
            out.push_back(where + "the level " + level->name() + " has no ConfigLevel");
            continue;
        }
        const size_t buildings = level->FindAllInChildren<Building>(true).size();
        if (config->noBuilding && buildings > 0)
            out.push_back(where + "the level " + level->name() + " says noBuilding but has " + std::to_string(buildings) +
                          " building" + (buildings == 1 ? "" : "s"));
        if (!config->noBuilding && buildings == 0)
            out.push_back(where + "the level " + level->name() + " has no building; set noBuilding");
    }
}

// A file that does not load was reported by the file checks already.
template <class T>
const T* TryLoad(const char* name) {
    try {
        return Engine::Assets::Load<T>(name);
    } catch (const std::exception&) {
        return nullptr;
    }
}

const bool registered = [] {
    Engine::ContentLoader::RegisterRule("game content", &GameContentRules::Check);
    return true;
}();

}  // namespace

void GameContentRules::Check(std::vector<std::string>& problems) {
    if (const BotData* data = TryLoad<BotData>("BotData")) {
        CheckRow(data->unitsMelee, "unitsMelee", BotRoot::AttackType::melee, problems);
        CheckRow(data->unitsRange, "unitsRange", BotRoot::AttackType::range, problems);
    }
    if (const auto* settings = TryLoad<Tarn::Gameplay::GameplaySettings>("GameplaySettings"))
        CheckLevels(*settings, problems);
}
