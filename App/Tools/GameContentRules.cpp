/*
 * Compares the loaded unit catalogue, level list and scenes with one another and appends a line
 * for each mismatch to the caller's list. Values are judged on the loaded objects; the JSON is
 * read a second time just to find which file and path a line should name. Check runs the catalogue
 * first, then the levels, then the scenes' switchers, which need the level count. Assets and
 * scenes that fail to load are passed over, so a broken one does not stop the remaining checks.
 * The rule enters the content loader through a constant initialised at program start.
 */
#include "App/Tools/GameContentRules.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/TypeInfo.h"
#include "Game/Units/BotData.h"
#include "Game/Units/BotRoot.h"
#include "Game/Combat/Building.h"
#include "Game/Match/ConfigLevel.h"
#include "Tarn/Core/GameplaySettings.h"
#include "Tarn/Core/LevelsSwitcher.h"
#include "Tarn/Gameplay/Health.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// A file of the content folder being checked, by its path below the folder ("Resources/BotData.json").
struct ContentJson {
    std::string file;  // the full path, as the file checks name it
    Json json;         // null when the file does not read or parse (reported by the file checks)

    // A file that cannot be opened leaves json null, and the path is kept so that problems can
    // still name it.
    explicit ContentJson(const std::string& relative)
        : file((fs::path(Engine::Assets::ContentFolder()) / relative).string()) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return;
        std::stringstream text;
        text << in.rdbuf();
        // The last argument turns parse exceptions off. A syntax error then gives a discarded
        // value, made null below so that callers have a single state to test.
        json = Json::parse(text.str(), nullptr, false);
        if (json.is_discarded()) json = nullptr;
    }

    // "file: /json/path: reason", the form of every checker line.
    std::string Problem(const std::string& pointer, const std::string& reason) const {
        // The root's pointer is the empty string, which would leave a gap in the line, so it is
        // shown as "/".
        return file + ": " + (pointer.empty() ? "/" : pointer) + ": " + reason;
    }

    // The name a reference at `pointer` gives its template ({"template": "Units/Melee_0"}).
    std::optional<std::string> TemplateAt(const std::string& pointer) const {
        if (json.is_null()) return std::nullopt;
        // The pointer is parsed here, so keys inside it must already be escaped. The contains test
        // comes first because indexing a const value at an absent path is an error.
        const Json::json_pointer at(pointer + "/template");
        if (!json.contains(at) || !json[at].is_string()) return std::nullopt;
        return json[at].get<std::string>();
    }
};

// Appends one key as a JSON pointer step. Key "a/b~c" added to "/x" gives "/x/a~1b~0c"; unescaped,
// its slash would read as two steps.
void EscapeInto(std::string& pointer, const std::string& key) {
    pointer += '/';
    for (char c : key) pointer += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
}

// The JSON pointers of the components of `type` (or of a type derived from it) in a tree, in the
// order of the file.
void ComponentsOf(const Json& node, const Engine::TypeInfo& type, const std::string& at, std::vector<std::string>& out) {
    if (node.is_object()) {
        // A node is recorded before its descendants, and the walk goes on below a match, so
        // components nested in one another are all found. A "$type" that TypeInfo does not know is
        // skipped, but its children are still searched.
        if (auto t = node.find("$type"); t != node.end() && t->is_string()) {
            const Engine::TypeInfo* named = Engine::TypeInfo::Find(t->get<std::string>());
            if (named && named->IsA(type)) out.push_back(at);
        }
        for (const auto& item : node.items()) {
            std::string inner = at;
            EscapeInto(inner, item.key());
            ComponentsOf(item.value(), type, inner, out);
        }
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) ComponentsOf(node[i], type, at + "/" + std::to_string(i), out);
    }
}

// The pointer of the `index`th component of `type` in the file, with `field` appended; the file
// alone ("") when the file does not hold it (a component of a nested template, say).
template <class T>
std::string FieldPath(const ContentJson& file, const std::string& field, size_t index = 0) {
    std::vector<std::string> found;
    if (!file.json.is_null()) ComponentsOf(file.json, Engine::TypeInfo::Of<T>(), "", found);
    // The field itself is not looked up: a component at "/a/2" gives "/a/2/level" even if the file
    // leaves that value out.
    return index < found.size() ? found[index] + "/" + field : "";
}

const char* KindName(BotRoot::AttackType kind) { return kind == BotRoot::AttackType::melee ? "melee" : "ranged"; }

// Checks one list of the catalogue. The position in the row is the level the unit must have, and
// the row as a whole fixes the attack type.
void CheckRow(const ContentJson& catalogue, const std::vector<UnitData>& row, const char* rowName, BotRoot::AttackType kind,
              std::vector<std::string>& out) {
    for (size_t i = 0; i < row.size(); ++i) {
        const UnitData& u = row[i];
        const std::string entry = std::string("/") + rowName + "/" + std::to_string(i);
        // Bad numbers do not end the checks of an entry. A missing template or BotRoot does, since
        // what follows reads from them or would add little.
        if (!(u.health > 0)) out.push_back(catalogue.Problem(entry + "/health", "must be above 0, found " + std::to_string(u.health)));
        if (!(u.damage > 0)) out.push_back(catalogue.Problem(entry + "/damage", "must be above 0, found " + std::to_string(u.damage)));
        const Engine::SceneObject* bot = u.bot.Get();
        if (!bot) {
            out.push_back(catalogue.Problem(entry + "/bot", "no unit template"));
            continue;
        }
        // The template's own file, where its values are; the catalogue entry when it is not known.
        const std::optional<std::string> name = catalogue.TemplateAt(entry + "/bot");
        // The name "Units/Melee_0" leads to "Templates/Units/Melee_0.json". Without a name this
        // object is a placeholder, and inUnit reports against the catalogue instead.
        const ContentJson unit(name ? "Templates/" + *name + ".json" : std::string());
        const std::string slot = std::string("BotData ") + rowName + "[" + std::to_string(i) + "]";
        // The pointer is dropped when the catalogue is named, because a path inside the template
        // means nothing there.
        auto inUnit = [&](const std::string& pointer, const std::string& reason) {
            return name ? unit.Problem(pointer, reason) : catalogue.Problem(entry + "/bot", reason);
        };
        const BotRoot* root = bot->FindInChildren<BotRoot>(true);
        if (!root) {
            out.push_back(inUnit("", "the unit template of " + slot + " has no BotRoot"));
            continue;
        }
        // A level 3 unit at unitsMelee[2] is reported, as index 2 wants level 2.
        if (root->level != int32_t(i))
            out.push_back(inUnit(FieldPath<BotRoot>(unit, "level"), "the unit is of level " + std::to_string(root->level) +
                                                                         ", but " + slot + " wants level " + std::to_string(i)));
        if (root->attackType != kind)
            out.push_back(inUnit(FieldPath<BotRoot>(unit, "attackType"), std::string("the unit is ") + KindName(root->attackType) +
                                                                              ", but " + slot + " wants " + KindName(kind)));
        // Deaths are reported by the grey fade-out: without it no death counts and no level ends.
        const auto* health = bot->FindInChildren<Tarn::Gameplay::Health>(true);
        if (!health)
            out.push_back(inUnit("", "the unit template of " + slot + " has no Health, so it never dies and the level never ends"));
        else if (!health->_isGrayOnDie)
            out.push_back(inUnit(FieldPath<Tarn::Gameplay::Health>(unit, "_isGrayOnDie"),
                                 "the unit's Health does not go grey on death, so its deaths are never reported"));
    }
}

void CheckLevels(const ContentJson& file, const Tarn::Gameplay::GameplaySettings& settings, std::vector<std::string>& out) {
    if (settings.levels.empty()) out.push_back(file.Problem("/levels", "the list is empty, so there is no level to play"));
    for (size_t i = 0; i < settings.levels.size(); ++i) {
        const std::string entry = "/levels/" + std::to_string(i);
        const Engine::SceneObject* level = settings.levels[i].Get();
        if (!level) {
            out.push_back(file.Problem(entry, "no level template"));
            continue;
        }
        // Here the list entry is itself the reference, so the name is read at
        // "/levels/3/template"; CheckRow looks below the entry's "/bot".
        const std::optional<std::string> name = file.TemplateAt(entry);
        const ContentJson levelFile(name ? "Templates/" + *name + ".json" : std::string());
        auto inLevel = [&](const std::string& pointer, const std::string& reason) {
            return name ? levelFile.Problem(pointer, reason) : file.Problem(entry, reason);
        };
        const ConfigLevel* config = level->FindInChildren<ConfigLevel>(true);
        if (!config) {
            out.push_back(inLevel("", "the level (GameplaySettings levels[" + std::to_string(i) + "]) has no ConfigLevel"));
            continue;
        }
        const size_t buildings = level->FindAllInChildren<Building>(true).size();
        // The flag and the building count must agree: set with none, or unset with at least one. A
        // mismatch either way is reported at the flag, or at the root "/" when the level's file
        // does not hold the ConfigLevel itself.
        if (config->noBuilding && buildings > 0)
            out.push_back(inLevel(FieldPath<ConfigLevel>(levelFile, "noBuilding"),
                                  "noBuilding is set but the level has " + std::to_string(buildings) + " building" + (buildings == 1 ? "" : "s")));
        if (!config->noBuilding && buildings == 0)
            out.push_back(inLevel(FieldPath<ConfigLevel>(levelFile, "noBuilding"), "the level has no building; set noBuilding"));
    }
}

// After the last level the switchers loop from minRepeatLevel (1-based) to the last level.
void CheckSwitchers(size_t levelCount, std::vector<std::string>& out) {
    // With 0 levels no minRepeatLevel could pass the range test below, and the one fault would be
    // repeated for each switcher.
    if (levelCount == 0) return;  // reported with the level list
    for (const std::string& name : Engine::Scenes::BuildList()) {
        std::unique_ptr<Engine::Scene> scene;
        try {
            // The scene is owned by this pass of the loop, so the object and switcher pointers
            // taken from it must not be kept beyond it.
            scene = Engine::ContentLoader::LoadSceneFile(name);
        } catch (const std::exception&) {
            continue;  // reported by the file checks
        }
        const ContentJson file("Scenes/" + name + ".json");
        // Counts the switchers across all roots of the scene, pairing the nth one loaded with the
        // nth in the JSON. It therefore rises for good switchers too, and both walks must meet
        // them in the same order.
        size_t index = 0;
        for (Engine::SceneObject* r : scene->roots())
            for (const Tarn::LevelsSwitcher* s : r->FindAllInChildren<Tarn::LevelsSwitcher>(true)) {
                // Both ends are allowed: with 30 levels, 30 passes and loops over the last level
                // alone, while 0 and 31 are reported. Testing for below 1 first keeps a negative
                // value out of the unsigned cast.
                if (s->minRepeatLevel < 1 || size_t(s->minRepeatLevel) > levelCount) {
                    const std::string pointer = FieldPath<Tarn::LevelsSwitcher>(file, "minRepeatLevel", index);
                    // Without a pointer the line would show just "/", so the object's name and the
                    // field go into the reason.
                    out.push_back(file.Problem(pointer, (pointer.empty() ? s->sceneObject().name() + ": LevelsSwitcher minRepeatLevel " : "") +
                                                            std::to_string(s->minRepeatLevel) + " leaves no level to loop over (levels 1 to " +
                                                            std::to_string(levelCount) + ")"));
                }
                ++index;
            }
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

// The lambda lets a call run at namespace scope. The constant's value is not read here;
// initialising it is what registers the rule.
const bool registered = [] {
    Engine::ContentLoader::RegisterRule("game content", &GameContentRules::Check);
    return true;
}();

}  // namespace

// Adds to the list without clearing it. The catalogue and the level settings are loaded
// separately, so a failure of one leaves the other's checks running.
void GameContentRules::Check(std::vector<std::string>& problems) {
    if (const BotData* data = TryLoad<BotData>("BotData")) {
        const ContentJson file("Resources/BotData.json");
        CheckRow(file, data->unitsMelee, "unitsMelee", BotRoot::AttackType::melee, problems);
        CheckRow(file, data->unitsRange, "unitsRange", BotRoot::AttackType::range, problems);
    }
    if (const auto* settings = TryLoad<Tarn::Gameplay::GameplaySettings>("GameplaySettings")) {
        CheckLevels(ContentJson("Resources/GameplaySettings.json"), *settings, problems);
        CheckSwitchers(settings->levels.size(), problems);
    }
}
