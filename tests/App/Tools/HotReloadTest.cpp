// Content edits while the shipped game runs, headless: a copy of the content folder is edited
// between frames, the folder watch (or F5) reads it again, and the game shows the edit, or, for
// a broken edit, keeps playing as it was and says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "App/Tools/HotReload.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Scene.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Rendering/RenderSystem.h"
#include "Game/Board/BotMergeHub.h"
#include "Game/Board/MergerHub.h"
#include "Game/Match/GameController.h"
#include "Game/Support/GameFixture.h"
#include "Game/Units/BotRoot.h"
#include "Support/TempDir.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Gameplay/Health.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    // A different size as well as a new time, whatever the clock's resolution.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

class HotReloadTest : public GameTests::GameTest {
protected:
    HotReloadTest() {
        folder = scratch.path() / "content";
        fs::copy(TARN_SOURCE_DIR "/content", folder, fs::copy_options::recursive);
        catalogue = folder / "Resources" / "BotData.json";
        shipped = ReadFile(catalogue);
        Assets::UnloadAll();
        Assets::SetContentFolder(folder.string());
        Scenes::ReloadBuildList();
    }
    ~HotReloadTest() override {
        app.reset();
        Assets::SetContentFolder("");
    }

    // Frames until the level scene plays a match controller other than `previous`.
    HaldenScripts::GameController* LevelAfter(const HaldenScripts::GameController* previous, int most = 600) {
        for (int i = 0; i < most; ++i) {
            Frames(1);
            auto* gc = Scene::FindFirst<HaldenScripts::GameController>();
            if (gc && gc != previous && Scene::FindFirst<MergerHub>()) {
                Frames(2);  // the board's first frame unlocks its boats
                return gc;
            }
        }
        return nullptr;
    }

    // Buys a melee unit and answers its maximum health; -1 when nothing was bought.
    float BuyMelee() {
        auto* db = Tarn::Utilities::CommonGameplayFacade::_db();
        auto* hub = Scene::FindFirst<MergerHub>();
        if (!db || !hub) return -1;
        db->Money.SetValue(100000);
        const auto before = Scene::FindAll<BotMergeHub>();
        hub->SpawnNewUnit(true);
        Frames(1);
        for (BotMergeHub* unit : Scene::FindAll<BotMergeHub>()) {
            if (std::find(before.begin(), before.end(), unit) != before.end()) continue;
            BotRoot* root = unit->botRoot.Get();
            return root && root->health.Get() ? root->health->MaxPoints() : -1;
        }
        return -1;
    }

    // The shipped catalogue with the first melee unit's health replaced.
    std::string CatalogueWithHealth(const std::string& health) const {
        std::string text = shipped;
        const std::string from = "\"health\": 100.0";
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) text.replace(at, from.size(), "\"health\": " + health);
        return text;
    }

    TestSupport::TempDir scratch;
    fs::path folder;
    fs::path catalogue;
    std::string shipped;
};

TEST_F(HotReloadTest, AnEditedUnitHealthReachesTheNextBoughtUnit) {
    Scenes::Load(0);
    HaldenScripts::GameController* level = LevelAfter(nullptr);
    ASSERT_NE(level, nullptr);
    HotReload reload(*app, HotReloadOptions{.watch = true, .pollSeconds = 0.1});
    EXPECT_FLOAT_EQ(BuyMelee(), 100);

    WriteFile(catalogue, CatalogueWithHealth("150.0"));
    HaldenScripts::GameController* reloaded = LevelAfter(level, 60);
    ASSERT_NE(reloaded, nullptr) << "the level was not reloaded after the edit";
    EXPECT_EQ(reload.reloads(), 1);
    EXPECT_EQ(reload.problems(), std::vector<std::string>{});
    EXPECT_FLOAT_EQ(BuyMelee(), 150);

    // Nothing changed since: the watch reloads nothing more.
    Frames(30);
    EXPECT_EQ(reload.reloads(), 1);
    EXPECT_EQ(Scene::FindFirst<HaldenScripts::GameController>(), reloaded);

    // A second edit: the templates of the first reload are dropped now, and the game goes on.
    WriteFile(catalogue, CatalogueWithHealth("200.0"));
    ASSERT_NE(LevelAfter(reloaded, 60), nullptr);
    EXPECT_EQ(reload.reloads(), 2);
    EXPECT_FLOAT_EQ(BuyMelee(), 200);
    Frames(60);
}

TEST_F(HotReloadTest, ABrokenEditKeepsTheGameAndShowsWhyUntilAFixedEditLoads) {
    Scenes::Load(0);
    HaldenScripts::GameController* level = LevelAfter(nullptr);
    ASSERT_NE(level, nullptr);
    HotReload reload(*app, HotReloadOptions{.watch = true, .pollSeconds = 0.1});
    ASSERT_FLOAT_EQ(BuyMelee(), 100);
    const size_t units = Scene::FindAll<BotMergeHub>().size();
    const int64_t money = Tarn::Utilities::CommonGameplayFacade::_db()->Money.Value();

    WriteFile(catalogue, CatalogueWithHealth("\"lots\""));
    Frames(30);
    EXPECT_EQ(reload.reloads(), 0);
    ASSERT_FALSE(reload.problems().empty());
    EXPECT_NE(reload.problems().front().find("BotData.json"), std::string::npos) << reload.problems().front();
    EXPECT_NE(reload.problems().front().find("/unitsMelee/0/health"), std::string::npos) << reload.problems().front();
    const std::string notice = RenderSystem::Get().notice();
    EXPECT_NE(notice.find("not reloaded"), std::string::npos) << notice;
    EXPECT_NE(notice.find("/unitsMelee/0/health"), std::string::npos) << notice;
    // The game plays on as it was: the same level, its unit, its money; the catalogue unchanged.
    EXPECT_EQ(Scene::FindFirst<HaldenScripts::GameController>(), level);
    EXPECT_EQ(Scene::FindAll<BotMergeHub>().size(), units);
    EXPECT_EQ(Tarn::Utilities::CommonGameplayFacade::_db()->Money.Value(), money);
    EXPECT_FLOAT_EQ(BuyMelee(), 100);

    // Fixed, and read again with F5 before the watch looks: the notice goes, the edit is in.
    WriteFile(catalogue, CatalogueWithHealth("175.0"));
    InputScript::Get().Tap(Key::F5);
    HaldenScripts::GameController* reloaded = LevelAfter(level, 3);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reload.reloads(), 1);
    EXPECT_EQ(RenderSystem::Get().notice(), "");
    EXPECT_FLOAT_EQ(BuyMelee(), 175);
}

// A broken template is found too, and a template edit reaches the next copy of it.
TEST_F(HotReloadTest, TemplatesAreReadAgain) {
    Scenes::Load(0);
    HaldenScripts::GameController* level = LevelAfter(nullptr);
    ASSERT_NE(level, nullptr);
    HotReload reload(*app, HotReloadOptions{});
    const fs::path unit = folder / "Templates" / "Units" / "Melee_0.json";
    const std::string text = ReadFile(unit);

    WriteFile(unit, text.substr(0, text.size() / 2));
    EXPECT_FALSE(reload.ReloadNow());
    ASSERT_FALSE(reload.problems().empty());
    EXPECT_NE(reload.problems().front().find("Melee_0.json"), std::string::npos) << reload.problems().front();
    Frames(2);
    EXPECT_EQ(Scene::FindFirst<HaldenScripts::GameController>(), level);

    // The unit's health bar object renamed: the next bought unit has it under the new name.
    std::string renamed = text;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"name\": \"HealthBar\"", "\"name\": \"LifeBar\""},
                                   {"Body/HealthBar", "Body/LifeBar"}})
        for (size_t at = renamed.find(from); at != std::string::npos; at = renamed.find(from, at + to.size()))
            renamed.replace(at, from.size(), to);
    ASSERT_NE(renamed, text);
    WriteFile(unit, renamed);
    EXPECT_TRUE(reload.ReloadNow()) << ::testing::PrintToString(reload.problems());
    ASSERT_NE(LevelAfter(level, 3), nullptr);
    const auto before = Scene::FindAll<BotMergeHub>();
    ASSERT_GT(BuyMelee(), 0);
    int renamedUnits = 0;
    for (BotMergeHub* u : Scene::FindAll<BotMergeHub>())
        if (std::find(before.begin(), before.end(), u) == before.end())
            renamedUnits += u->transform().Find("Body/LifeBar") != nullptr && u->transform().Find("Body/HealthBar") == nullptr;
    EXPECT_EQ(renamedUnits, 1);
}

}  // namespace
