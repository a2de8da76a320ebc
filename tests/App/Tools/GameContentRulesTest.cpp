// The checker's game rules on small content folders, each broken in one way.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Game/Support/GameFixture.h"
#include "Support/TempDir.h"

namespace {

using Files = std::map<std::string, std::string>;

// A unit template; its Health goes grey on death ("grey"), does not ("plain"), or is missing ("none").
std::string Unit(const char* kind, int level, const std::string& health = "grey") {
    // BotRoot is written first and Health second. The expected paths rely on that order:
    // /children/0/components/0/level points into BotRoot, /children/0/components/1/_isGrayOnDie
    // into Health.
    std::string components = std::string(R"({"$type": "BotRoot", "attackType": ")") + kind + R"(", "level": )" + std::to_string(level) + "}";
    // With "none" the list ends after BotRoot. Any other word adds a Health, and only "grey" sets
    // its flag to true.
    if (health != "none")
        components += std::string(R"(, {"$type": "Tarn.Gameplay.Health", "_maxPoints": 10, "_isGrayOnDie": )") +
                      (health == "grey" ? "true" : "false") + "}";
    // The components sit on the child Body and not on the root, which is why the paths of unit
    // problems start with /children/0.
    return R"({"name": "U", "children": [{"name": "Body", "components": [)" + components + "]}]}";
}

// The folder every case starts from; the Sound case expects no problem in it, so whatever another
// case reports comes from its own damage. Both level shapes are present: Calm sets noBuilding and
// has no building, Fort leaves it out and has one. Fort's Keep is inactive and still counts, as
// NoBuildingButABuilding expects "1 building". With two levels, a minRepeatLevel of 2 is the
// highest that leaves a level to loop over.
Files Base() {
    return {
        {"build.json", R"({"scenes": ["A"]})"},
        {"Scenes/A.json", R"({"objects": [{"name": "Levels", "components": [{"$type": "Tarn.LevelsSwitcher", "minRepeatLevel": 2}]}]})"},
        {"Templates/Units/M0.json", Unit("melee", 0)},
        {"Templates/Units/M1.json", Unit("melee", 1)},
        {"Templates/Units/R0.json", Unit("range", 0)},
        {"Resources/BotData.json", R"({"$type": "BotData",
            "unitsMelee": [{"bot": {"template": "Units/M0"}, "health": 100, "damage": 20, "speed": 3},
                           {"bot": {"template": "Units/M1"}, "health": 180, "damage": 36, "speed": 3}],
            "unitsRange": [{"bot": {"template": "Units/R0"}, "health": 60, "damage": 15, "speed": 3}]})"},
        {"Templates/Calm.json", R"({"name": "Calm", "children": [{"name": "Config", "components": [{"$type": "ConfigLevel", "noBuilding": true}]}]})"},
        {"Templates/Fort.json", R"({"name": "Fort", "children": [{"name": "Config", "components": [{"$type": "ConfigLevel"}]},
            {"name": "Keep", "active": false, "components": [{"$type": "Building"}]}]})"},
        {"Resources/GameplaySettings.json",
         R"({"$type": "Tarn.Gameplay.GameplaySettings", "levels": [{"template": "Calm"}, {"template": "Fort"}]})"},
    };
}

// Changes the first occurrence only, so `from` has to be long enough to pick the right entry:
// "health": 180 hits the second melee unit, while "health" alone would hit the first. An unknown
// file name makes at() throw.
void Replace(Files& f, const std::string& file, const std::string& from, const std::string& to) {
    auto& text = f.at(file);
    auto at = text.find(from);
    // A fatal assertion leaves only this function, which has to return void for it. The test then
    // goes on with the text unchanged, but it is already marked as failed.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// One broken folder and what the checker should say about it. The name becomes the end of the
// test's name, so it has to be unique and made of letters and digits. An empty expected list means
// that no problem may be reported.
struct Case {
    const char* name;
    std::function<void(Files&)> damage;
    std::vector<std::string> expected;  // substrings, one per expected problem, in order
};

// GameTest already brings in the testing::Test base, so the parameter comes through
// WithParamInterface; TestWithParam would add a second such base.
class GameContentRulesTest : public GameTests::GameTest, public ::testing::WithParamInterface<Case> {};

TEST_P(GameContentRulesTest, ReportsEachBrokenRuleOnce) {
    // Built anew for each case, so the damage of one never reaches the next.
    Files files = Base();
    GetParam().damage(files);
    TestSupport::TempDir dir;
    for (auto& [name, text] : files) dir.Write(name, text);
    auto problems = Engine::ContentLoader::Check(dir.str());
    std::string all;
    for (auto& p : problems) all += p + "\n";
    // Equal counts catch surplus problems as well as lacking ones, and have to be fatal: the loop
    // below indexes the expected list by the problems' positions and would otherwise run past its
    // end.
    ASSERT_EQ(problems.size(), GetParam().expected.size()) << all;
    // Compared position by position, so the order counts. A substring is enough, which lets a case
    // give only the telling part, such as "Units/R9" or a path without its folder.
    for (size_t i = 0; i < problems.size(); ++i) EXPECT_NE(problems[i].find(GetParam().expected[i]), std::string::npos) << all;
}

// A unit's place in its BotData list gives the level it should have: M1 is unitsMelee[1], so
// rewriting it with level 0 is reported as wanting level 1. The list itself gives the kind, so a
// ranged M0 in unitsMelee is out of place. The loop cases step just outside both ends of levels 1
// to 2, with 3 and 0. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameContentRulesTest,
    ::testing::Values(
        Case{"Sound", [](Files&) {}, {}},
        Case{"ZeroHealth", [](Files& f) { Replace(f, "Resources/BotData.json", R"("health": 180)", R"("health": 0)"); },
             {"Resources/BotData.json: /unitsMelee/1/health: must be above 0, found 0"}},
        Case{"NegativeDamage", [](Files& f) { Replace(f, "Resources/BotData.json", R"("damage": 15)", R"("damage": -1)"); },
             {"Resources/BotData.json: /unitsRange/0/damage: must be above 0, found -1"}},
        Case{"NoTemplate", [](Files& f) { Replace(f, "Resources/BotData.json", R"({"template": "Units/R0"})", "null"); },
             {"Resources/BotData.json: /unitsRange/0/bot: no unit template"}},
        Case{"MissingTemplateFile", [](Files& f) { Replace(f, "Resources/BotData.json", "Units/R0", "Units/R9"); },
             {"Units/R9"}},
        Case{"LevelOutOfPlace", [](Files& f) { f["Templates/Units/M1.json"] = Unit("melee", 0); },
             {"Templates/Units/M1.json: /children/0/components/0/level: the unit is of level 0, but BotData unitsMelee[1] wants level 1"}},
        Case{"KindOutOfPlace", [](Files& f) { f["Templates/Units/M0.json"] = Unit("range", 0); },
             {"Templates/Units/M0.json: /children/0/components/0/attackType: the unit is ranged, but BotData unitsMelee[0] wants melee"}},
        Case{"NoConfigLevel", [](Files& f) { f["Templates/Calm.json"] = R"({"name": "Calm", "children": [{"name": "Config"}]})"; },
             {"Templates/Calm.json: /: the level (GameplaySettings levels[0]) has no ConfigLevel"}},
        Case{"NoBuildingButABuilding", [](Files& f) { Replace(f, "Templates/Fort.json", R"({"$type": "ConfigLevel"})", R"({"$type": "ConfigLevel", "noBuilding": true})"); },
             {"Templates/Fort.json: /children/0/components/0/noBuilding: noBuilding is set but the level has 1 building"}},
        Case{"BuildingsExpectedButNone", [](Files& f) { Replace(f, "Templates/Calm.json", R"("noBuilding": true)", R"("noBuilding": false)"); },
             {"Templates/Calm.json: /children/0/components/0/noBuilding: the level has no building; set noBuilding"}},
        Case{"GreyDeathOff", [](Files& f) { f["Templates/Units/R0.json"] = Unit("range", 0, "plain"); },
             {"Templates/Units/R0.json: /children/0/components/1/_isGrayOnDie: the unit's Health does not go grey on death"}},
        Case{"NoHealth", [](Files& f) { f["Templates/Units/M1.json"] = Unit("melee", 1, "none"); },
             {"Templates/Units/M1.json: /: the unit template of BotData unitsMelee[1] has no Health"}},
        Case{"NoLevels", [](Files& f) { Replace(f, "Resources/GameplaySettings.json", R"([{"template": "Calm"}, {"template": "Fort"}])", "[]"); },
             {"Resources/GameplaySettings.json: /levels: the list is empty"}},
        Case{"LoopBeyondTheLevels", [](Files& f) { Replace(f, "Scenes/A.json", R"("minRepeatLevel": 2)", R"("minRepeatLevel": 3)"); },
             {"Scenes/A.json: /objects/0/components/0/minRepeatLevel: 3 leaves no level to loop over (levels 1 to 2)"}},
        Case{"LoopBeforeTheFirstLevel", [](Files& f) { Replace(f, "Scenes/A.json", R"("minRepeatLevel": 2)", R"("minRepeatLevel": 0)"); },
             {"Scenes/A.json: /objects/0/components/0/minRepeatLevel: 0 leaves no level to loop over"}},
        // Several problems in one file, each reported once, sorted by file; the rules skip the
        // assets that do not load.
        Case{"SeveralAtOnce",
             [](Files& f) {
                 // Two problems in one entry: a misspelt key and a text where a number belongs.
                 // The damage problem is expected first although helth stands before it in the
                 // text, and the health that is now absent adds no problem of its own.
                 Replace(f, "Resources/BotData.json", R"("health": 100, "damage": 20)", R"("helth": 100, "damage": "hard")");
                 // Puts a single number where a pair is wanted and leaves the levels list as it
                 // was, so this file adds exactly one problem to the two above.
                 Replace(f, "Resources/GameplaySettings.json", R"("levels")", R"("botMoveStartDelay": 2, "levels")");
             },
             {"BotData.json: /unitsMelee/0/damage: expected a number", "BotData.json: /unitsMelee/0/helth: unknown field",
              "GameplaySettings.json: /botMoveStartDelay: expected [x, y]"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
