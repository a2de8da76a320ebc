// The scripted player on the shipped content, in-process: it plays through input only, and the
// money it ends with is what the rules say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/UiButton.h"
#include "App/Tools/AutoPlayer.h"
#include "App/Tools/LoseMoneyWatch.h"
#include "Game/Boats/Boat.h"
#include "Game/Board/BotMergeHub.h"
#include "Game/Units/BotRoot.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/SaveStore.h"
#include "Game/Match/GameController.h"
#include "Game/Hud/UIManager.h"
#include "Game/Support/GameFixture.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Databases/GameProgressionDatabase.h"

using namespace Engine;

namespace {

class AutoPlayerTest : public GameTests::GameTest {
protected:
    AutoPlayerTest() {
        Assets::UnloadAll();
        Assets::SetContentFolder(TARN_SOURCE_DIR "/content");
        Scenes::ReloadBuildList();
    }
    ~AutoPlayerTest() override {
        app.reset();
        Assets::SetContentFolder("");
    }

    // Plays `levels` levels from the boot scene, watching the game from outside the player.
    std::vector<AutoPlayRow> Play(int levels, uint32_t seed = 1) {
        app->AddHook(FrameHook::SceneLoaded, [this] {
            ++loads;
            loadedScenes.push_back(app->ActiveScene().name());
            WatchButtons();
        });
        app->AddHook(FrameHook::EndOfFrame, [this] {
            ++frames;
            WatchLevel();
        });
        Scenes::Load(0);
        AutoPlayOptions options;
        options.levels = levels;
        options.seed = seed;
        options.maxLevelSeconds = 120;
        AutoPlayer player(*app, options);
        const bool ok = player.RunHeadless();
        EXPECT_TRUE(ok) << player.failure();
        table = player.Table();
        frameTimes = player.frameTimes();
        return player.rows();
    }

    // Clicks that the pointer system delivers to the purchase buttons of each level.
    void WatchButtons() {
        auto* ui = Scene::FindFirst<UIManager>();
        if (!ui) return;
        if (UiButton* melee = ui->meleeBtn.Get()) melee->onClick.runtime.Add(melee, std::function<void()>([this] { ++meleeClicks; }));
        if (UiButton* range = ui->archerBtn.Get()) range->onClick.runtime.Add(range, std::function<void()>([this] { ++rangeClicks; }));
    }

    // Boats that came to exist, the lose money of each lost level, and the board and prices a
    // level starts with.
    void WatchLevel() {
        // Half a second into a level: the cells have found the rebuilt units, nothing is bought yet.
        if (auto* gc = Scene::FindFirst<HaldenScripts::GameController>(); gc && gc != seenController.Get()) {
            seenController = gc;
            seenAt = Time::Now();
            sampled = false;
        }
        if (auto* gc = seenController.Get(); gc && !sampled && Time::Now() - seenAt >= 0.5f) {
            sampled = true;
            startUnits = 0;
            for (auto* hub : Scene::FindAll<BotMergeHub>()) startUnits += hub->botRoot && !hub->botRoot->enemy ? 1 : 0;
            startPrices = {gc->priceMelee, gc->priceRange};
        }
        for (auto* boat : Scene::FindAll<HaldenScripts::Boat>()) {
            bool known = false;
            for (auto& b : boats) known = known || b.Get() == boat;
            if (!known) boats.emplace_back(boat);
        }
        if (auto lost = loseWatch.Poll()) loseMoney += *lost;
    }

    // Successive prices of one kind: +17 %, rounded to the nearest whole number (halves to even).
    static int PriceSum(int count) {
        float price = 50;
        int sum = 0;
        for (int i = 0; i < count; ++i) {
            sum += int(price);
            price = std::nearbyint(price * 1.17f);
        }
        return sum;
    }

    int meleeClicks = 0, rangeClicks = 0, loseMoney = 0, startUnits = -1;
    int frames = 0, loads = 0;  // ticks and scene loads seen from outside the player
    std::vector<std::string> loadedScenes;  // names of the scenes those loads began, in order
    AutoPlayFrameTimes frameTimes;
    std::pair<float, float> startPrices;
    Ptr<HaldenScripts::GameController> seenController;
    float seenAt = 0;
    bool sampled = false;
    AppTests::LoseMoneyWatch loseWatch;
    std::vector<Ptr<HaldenScripts::Boat>> boats;
    std::string table;
};

TEST_F(AutoPlayerTest, ThreeLevelsEndWithTheMoneyTheRulesGive) {
    auto rows = Play(3);
    ASSERT_EQ(rows.size(), 3u) << table;
    int melee = 0, range = 0, rewards = 0, taps = 0, launched = 0;
    for (const auto& r : rows) {
        melee += r.boughtMelee;
        range += r.boughtRange;
        taps += r.waterTaps;
        launched += r.boatsLaunched;
        // The win push counts the level before the claim reads the passed levels: level n pays
        // 50 + 50 n with the default reward.
        if (r.result == "won") rewards += 50 + 50 * r.level;
        EXPECT_NE(r.result, "timeout") << table;
    }
    EXPECT_EQ(rows[0].result, "won") << table;
    EXPECT_EQ(rows[0].coinsStart, 300);
    const int expected = 300 - PriceSum(melee) - PriceSum(range) + rewards + loseMoney;
    EXPECT_EQ(rows.back().coinsEnd, expected) << table;
    EXPECT_EQ(Tarn::Utilities::CommonGameplayFacade::_db()->Money.Value(), expected);

    // Only input reached the game: every purchase came through a delivered click, every boat
    // through a tap on the water.
    EXPECT_EQ(meleeClicks, melee) << table;
    EXPECT_EQ(rangeClicks, range) << table;
    EXPECT_GT(melee + range, 0);
    EXPECT_EQ(int(boats.size()), launched) << table;
    EXPECT_EQ(taps, launched) << table;
    EXPECT_GT(launched, 0);

    // The frame times cover every tick, and the loads are told apart from the other frames:
    // the boot scene's and one per level at least.
    EXPECT_EQ(frameTimes.frames, frames);
    EXPECT_EQ(frameTimes.sceneLoads, loads);
    EXPECT_GE(frameTimes.sceneLoads, 1 + int(rows.size()));
    EXPECT_GT(frameTimes.longestLoad, 0);
    EXPECT_GT(frameTimes.longestOther, 0);
    EXPECT_GE(frameTimes.longestOtherFrame, 0);
    EXPECT_LT(frameTimes.longestOtherFrame, frames);
    EXPECT_LE(frameTimes.slowOthers, frames - loads);
    // Each load is listed with its scene's name and its frame's time, the longest among them.
    ASSERT_EQ(frameTimes.loads.size(), loadedScenes.size());
    double longest = 0;
    for (size_t i = 0; i < loadedScenes.size(); ++i) {
        EXPECT_EQ(frameTimes.loads[i].scene, loadedScenes[i]) << i;
        EXPECT_GT(frameTimes.loads[i].seconds, 0) << i;
        longest = std::max(longest, frameTimes.loads[i].seconds);
    }
    EXPECT_EQ(longest, frameTimes.longestLoad);
    EXPECT_NE(loadedScenes.front(), loadedScenes.back());  // the boot scene, then the level scene
}

TEST_F(AutoPlayerTest, ARestartComesBackToTheMoneyThePricesTheLevelAndTheArmy) {
    auto first = Play(2);
    ASSERT_EQ(first.size(), 2u) << table;
    const float melee = SaveStore::Load<float>("PriceMelee", 0), range = SaveStore::Load<float>("PriceRange", 0);
    const auto army = SaveStore::Load<std::vector<int32_t>>("idBots0", {});
    ASSERT_FALSE(army.empty());

    Restart();
    HaldenScripts::GameController::ClearStatics();
    boats.clear();
    meleeClicks = rangeClicks = 0;
    // The next session: one level is enough to see where it starts.
    auto second = Play(1);
    ASSERT_EQ(second.size(), 1u) << table;
    EXPECT_EQ(second[0].level, first.back().level + (first.back().result == "won" ? 1 : 0));
    EXPECT_EQ(second[0].coinsStart, first.back().coinsEnd);
    EXPECT_EQ(second[0].templateIndex, second[0].level - 1);
    // The saved board came back: its units stood there before anything was bought.
    EXPECT_EQ(startUnits, int(army.size()));
    EXPECT_EQ(startPrices, (std::pair<float, float>{melee, range}));
}

// The command's table for eight levels with seed 1, hashed. A change of the game's rules, content
// or the player changes it on purpose: run `armada --autoplay 8`, check the table, and put the
// "table hash" it prints here.
constexpr uint64_t kGoldenEightLevels = 16244433331044672790ull;

TEST_F(AutoPlayerTest, EightLevelsWithOneSeedPlayTheSameEveryTime) {
    auto rows = Play(8);
    ASSERT_EQ(rows.size(), 8u) << table;
    EXPECT_EQ(rows[0].result, "won");
    EXPECT_EQ(rows[1].result, "won");
    bool fifthPassed = false;
    for (const auto& r : rows) fifthPassed = fifthPassed || (r.level == 5 && r.result == "won");
    EXPECT_TRUE(fifthPassed) << table;
    EXPECT_EQ(AutoPlayer::Hash(table), kGoldenEightLevels) << table;
}

}  // namespace
