#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/Storage.h"
#include "Game/Units/BotConfig.h"
#include "Game/Support/BoardFixture.h"

using namespace Engine;
using HaldenScripts::GameController;

namespace {

class UIManagerTest : public GameTests::BoardTest {
protected:
    // Enemy units on the island, registered with the controller on their first frame.
    void AddEnemies(int n) {
        SceneObject& island = Make("Island");
        island.Add<BotConfig>()->enemy = true;
        for (int i = 0; i < n; ++i) {
            SceneObject& unit = Make("Enemy" + std::to_string(i), &island.transform());
            unit.Add<BotRoot>();
        }
        Frames(1);
    }
    std::string EnemyCount() const { return ui->enemyCountText->text(); }
    std::string GreenCount() const { return ui->greenCountText->text(); }
};

TEST_F(UIManagerTest, PricesShowInTheirShortestDecimalForm) {
    struct Case {
        float saved;
        std::string shown;
    };
    // A fractional price comes only from an older save.
    for (const Case& c : {Case{50, "50"}, Case{58, "58"}, Case{58.5f, "58.5"}, Case{1000000, "1000000"}}) {
        SaveStore::Save("MeleePrice", c.saved);
        SaveStore::Save("RangePrice", c.saved);
        BuildBoard();
        Frames(1);
        EXPECT_EQ(ui->meleePrice->text(), c.shown);
        EXPECT_EQ(ui->archerPrice->text(), c.shown);
        TearDownBoard();
    }
    // A purchase shows the new price of its kind.
    SaveStore::DeleteKey("MeleePrice");
    SaveStore::DeleteKey("RangePrice");
    BuildBoard();
    Settle();
    hub->SpawnNewUnit(false);
    EXPECT_EQ(ui->meleePrice->text(), "50");
    EXPECT_EQ(ui->archerPrice->text(), "58");
}

TEST_F(UIManagerTest, LoseMoneyShowsWithAPlusSign) {
    for (auto [money, shown] : {std::pair{0, "+0"}, std::pair{27, "+27"}}) {
        BuildBoard();
        Frames(1);
        controller->moneyLose = money;
        controller->countGreen(1);
        GameController::DeadBot(false);  // the last launched unit falls
        EXPECT_TRUE(controller->lose);
        EXPECT_EQ(ui->moneyLoseText->text(), shown);
        TearDownBoard();
    }
}

TEST_F(UIManagerTest, FightStartSwapsThePanelForTheStripAndEndsTheMergeStageHalfASecondLater) {
    BuildBoard();
    Frames(1);
    BuyAndStartFight();
    EXPECT_FALSE(ui->mergePanel->IsActiveSelf());
    EXPECT_EQ(ui->boatScroll->alpha(), 1);
    const float start = Time::Now();
    // 0.07 s frames: the seventh ends at 0.49 s, the eighth at 0.56 s.
    std::vector<bool> stage;
    for (int i = 0; i < 10; ++i) {
        app->Tick(0.07);
        stage.push_back(GameController::MergeStage);
    }
    EXPECT_NEAR(Time::Now() - start, 0.7f, 1e-4f);
    EXPECT_EQ(stage, (std::vector<bool>{true, true, true, true, true, true, true, false, false, false}));
}

TEST_F(UIManagerTest, CountersShowFromTheFirstLaunchAndEveryRefreshShowsTheCountsOfItsMoment) {
    BuildBoard();
    AddEnemies(3);
    controller->countGreen(4);  // what the launched boats add
    EXPECT_EQ(ui->fightInfo->alpha(), 0);
    GameController::SpawnFirstBoat();
    EXPECT_EQ(ui->fightInfo->alpha(), 1);
    EXPECT_EQ(controller->countEnemy, 3);
    Frames(5);
    EXPECT_EQ(EnemyCount(), "3");
    EXPECT_EQ(GreenCount(), "4");

    // Two deaths 0.02 s apart: the first refresh (0.05 s after the first death) already shows
    // both, the second one runs as well.
    GameController::DeadBot(true);
    app->Tick(0.02);
    GameController::DeadBot(false);
    app->Tick(0.02);
    EXPECT_EQ(EnemyCount(), "3");  // nothing before 0.05 s
    app->Tick(0.02);               // 0.06 s after the first death
    EXPECT_EQ(EnemyCount(), "2");
    EXPECT_EQ(GreenCount(), "3");
    ui->enemyCountText->SetText("stale");
    app->Tick(0.02);  // 0.06 s after the second
    EXPECT_EQ(EnemyCount(), "2");
    EXPECT_EQ(GreenCount(), "3");
}

TEST_F(UIManagerTest, CountersHideOnWinAndOnLoss) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        BuildBoard();
        AddEnemies(2);
        controller->countGreen(2);
        GameController::SpawnFirstBoat();
        Frames(5);
        ASSERT_EQ(ui->fightInfo->alpha(), 1);
        for (int i = 0; i < 2; ++i) GameController::DeadBot(/*enemy=*/win);
        EXPECT_EQ(win ? controller->win : controller->lose, true);
        EXPECT_EQ(ui->fightInfo->alpha(), 0);
        EXPECT_EQ(ui->moneyLoseText->text(), win ? "" : "+0");
        TearDownBoard();
    }
}

TEST_F(UIManagerTest, TheSendArmyHintShowsUntilTheFirstLaunchOfTheFirstLevelOnly) {
    BuildBoard();
    Frames(1);
    BuyAndStartFight();
    EXPECT_TRUE(tutorial->hand->IsActiveSelf());
    EXPECT_TRUE(tutorial->sendArmyText->IsActiveSelf());
    EXPECT_EQ(tutorial->mainPanelTutorial->alpha(), 1);
    EXPECT_FALSE(SaveStore::KeyExists("CompleteArmySend"));

    GameController::SpawnFirstBoat();
    EXPECT_FALSE(tutorial->hand->IsActiveSelf());
    EXPECT_FALSE(tutorial->sendArmyText->IsActiveSelf());
    EXPECT_EQ(tutorial->mainPanelTutorial->alpha(), 1);  // left as it is
    EXPECT_TRUE(SaveStore::Load("CompleteArmySend", false));

    // The next level, after the store is reopened.
    Restart();
    BuildBoard();
    Frames(1);
    BuyAndStartFight();
    EXPECT_FALSE(tutorial->hand->IsActiveSelf());
    EXPECT_FALSE(tutorial->sendArmyText->IsActiveSelf());
    EXPECT_EQ(tutorial->mainPanelTutorial->alpha(), 0);
    GameController::SpawnFirstBoat();
    EXPECT_TRUE(SaveStore::Load("CompleteArmySend", false));
}

}  // namespace
