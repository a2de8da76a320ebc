#include "App/Tools/GameContentRules.h"

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Units/BotData.h"
#include "Game/Units/BotRoot.h"
#include "Game/Combat/Building.h"
#include "Game/Match/ConfigLevel.h"
#include "Tarn/Core/GameplaySettings.h"
#include "Tarn/Core/LevelsSwitcher.h"
#include "Tarn/Gameplay/Health.h"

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
        // Deaths are reported by the grey fade-out: without it no death counts and no level ends.
        const auto* health = bot->FindInChildren<Tarn::Gameplay::Health>(true);
        if (health && !health->_isGrayOnDie)
            out.push_back(where + "the template " + bot->name() +
                          " has a Health that does not go grey on death (_isGrayOnDie), so its deaths are never reported");
    }
}

void CheckLevels(const Tarn::Gameplay::GameplaySettings& settings, std::vector<std::string>& out) {
    if (settings.levels.empty()) out.push_back("GameplaySettings: levels: the list is empty, so there is no level to play");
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

// After the last level the switchers loop from minRepeatLevel (1-based) to the last level.
void CheckSwitchers(size_t levelCount, std::vector<std::string>& out) {
    if (levelCount == 0) return;  // reported with the level list
    for (const std::string& name : Engine::Scenes::BuildList()) {
        std::unique_ptr<Engine::Scene> scene;
        try {
            scene = Engine::ContentLoader::LoadSceneFile(name);
        } catch (const std::exception&) {
            continue;  // reported by the file checks
        }
        for (Engine::SceneObject* r : scene->roots())
            for (const Tarn::LevelsSwitcher* s : r->FindAllInChildren<Tarn::LevelsSwitcher>(true))
                if (s->minRepeatLevel < 1 || size_t(s->minRepeatLevel) > levelCount)
                    out.push_back("Scenes/" + name + ": " + s->sceneObject().name() + ": LevelsSwitcher: minRepeatLevel " +
                                  std::to_string(s->minRepeatLevel) + " leaves no level to loop over (levels 1 to " +
                                  std::to_string(levelCount) + ")");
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
    if (const auto* settings = TryLoad<Tarn::Gameplay::GameplaySettings>("GameplaySettings")) {
        CheckLevels(*settings, problems);
        CheckSwitchers(settings->levels.size(), problems);
    }
}
