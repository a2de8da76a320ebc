/*
 * Checks purchases through the hub: what a unit costs, where it lands, when the buttons allow it
 * and when nothing is bought. Each purchase moves several values together, namely money, the price
 * of that kind, the cell and the boat's saved army, so the tests compare them before and after.
 * Prices and armies outlive a torn-down board, and loops that buy units delete those keys between
 * rounds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Storage/SaveStore.h"
#include "Game/Support/BoardFixture.h"

using namespace Engine;
using GameTests::UnitSpec;

namespace {

class MergerHubTest : public GameTests::BoardTest {
protected:
    // Counts busy cells, each flag adding 0 or 1; it does not look at the units themselves.
    int UnitsIn(int boat) const {
        int n = 0;
        for (Point* cell : cells[boat]) n += cell->busy;
        return n;
    }
    // A boat that was never saved reads as an empty list.
    std::vector<int32_t> SavedLevels(int boat) const {
        return SaveStore::Load<std::vector<int32_t>>(BoatContainer::LevelsKey(boat), {});
    }
};

TEST_F(MergerHubTest, PricesGrowBySeventeenPercentRoundedHalfToEvenAndSurviveARestart) {
    BuildBoard();
    Settle();
    // The first step is the rounding case: 50 * 1.17 = 58.5 goes to the even 58, where rounding
    // half up would give 59. The next is 58 * 1.17 = 67.86, so 68. Each price grows from the
    // rounded one before it.
    const std::vector<float> expected{50, 58, 68, 80, 94, 110, 129, 151, 177, 207, 242, 283, 331};
    std::vector<float> seen{controller->priceMelee};
    for (size_t i = 1; i < expected.size(); ++i) {
        const int64_t moneyBefore = db->Money.Value();
        // The price is read before the purchase, because the purchase charges it and then raises
        // it.
        const float price = controller->priceMelee;
        hub->SpawnNewUnit(true);
        EXPECT_EQ(db->Money.Value(), moneyBefore - price) << i;
        seen.push_back(controller->priceMelee);
        // The melee price is stored under two keys, and both must follow each purchase.
        EXPECT_EQ(SaveStore::Load<float>("PriceMelee", 0.0f), controller->priceMelee) << i;
        EXPECT_EQ(SaveStore::Load<float>("MeleePrice", 0.0f), controller->priceMelee) << i;
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(controller->priceRange, 50);  // the other kind keeps its own price
    EXPECT_EQ(SaveStore::Load<float>("RangePrice", 0.0f), 50);

    Restart();
    BuildBoard();
    EXPECT_EQ(controller->priceMelee, 331);
    EXPECT_EQ(controller->priceRange, 50);
}

// Past 2^24 a price is still a whole number of coins, and at 2^31 it stops rising: the payment
// is the price shown, and the saved price is never past the highest one.
TEST_F(MergerHubTest, APriceNearTheTopRisesToTheHighestPriceAndStaysThere) {
    // Both keys are set before the board is built, so the controller starts from this price.
    SaveStore::Save("MeleePrice", 1.9e9f);
    SaveStore::Save("PriceMelee", 1.9e9f);
    // 2^40 coins cover both payments, which together stay below 2^32.
    BuildBoard(0, int64_t(1) << 40);
    Settle();
    ASSERT_EQ(controller->priceMelee, 1.9e9f);
    // 1.9e9 * 1.17 is about 2.22e9, already past the limit of 2^31, so the first purchase reaches
    // the top and the second stays there.
    const std::vector<float> expected{HaldenScripts::GameController::MaxPrice, HaldenScripts::GameController::MaxPrice};
    std::vector<float> seen;
    for (size_t i = 0; i < expected.size(); ++i) {
        const int64_t moneyBefore = db->Money.Value();
        const float price = controller->priceMelee;
        hub->SpawnNewUnit(true);
        // The subtraction is done in integers, as floats just below 2^40 are 65536 apart and would
        // hide a wrong charge.
        EXPECT_EQ(db->Money.Value(), moneyBefore - int64_t(price)) << i;
        seen.push_back(controller->priceMelee);
        EXPECT_EQ(SaveStore::Load<float>("MeleePrice", 0.0f), controller->priceMelee) << i;
    }
    EXPECT_EQ(seen, expected);
    // 17 % more, rounded, past 2^24: a whole number (every float there is one).
    EXPECT_EQ(HaldenScripts::GameController::NextPrice(2e7f), 23400000.0f);
}

TEST_F(MergerHubTest, AButtonNeedsMoreMoneyThanThePriceButAPurchaseNeedsOnlyThePrice) {
    struct Case {
        int64_t money;
        bool interactable;
        bool buys;
    };
    // 50 coins is the dividing case: the button is off, yet a direct purchase goes through and
    // leaves 0.
    for (const Case& c : {Case{49, false, false}, Case{50, false, true}, Case{51, true, true}}) {
        BuildBoard(0, c.money);
        Settle();  // the buttons are set 0.5 s after creation
        EXPECT_EQ(ui->meleeBtn->interactable(), c.interactable) << c.money;
        EXPECT_EQ(ui->archerBtn->interactable(), c.interactable) << c.money;

        hub->SpawnNewUnit(false);
        EXPECT_EQ(cells[0][0]->busy, c.buys) << c.money;
        EXPECT_EQ(db->Money.Value(), c.buys ? c.money - 50 : c.money) << c.money;
        EXPECT_EQ(controller->priceRange, c.buys ? 58 : 50) << c.money;
        EXPECT_EQ(SavedLevels(0), c.buys ? std::vector<int32_t>{0} : std::vector<int32_t>{}) << c.money;
        // After a purchase the buttons follow the money left.
        EXPECT_FALSE(ui->archerBtn->interactable()) << c.money;
        TearDownBoard();
        // Without these deletions the next round would start with a unit on cell 0 and a price of
        // 58.
        SaveStore::DeleteKey(BoatContainer::LevelsKey(0));
        SaveStore::DeleteKey("RangePrice");
    }
}

TEST_F(MergerHubTest, BoatsUnlockByPassedLevels) {
    struct Case {
        int passed;
        std::vector<bool> locked;
    };
    // The values sit on both sides of each threshold: boat 1 opens at 5 passed levels, boat 2 at
    // 10.
    for (const Case& c : {Case{0, {false, true, true}}, Case{4, {false, true, true}}, Case{5, {false, false, true}},
                          Case{9, {false, false, true}}, Case{10, {false, false, false}}}) {
        BuildBoard(c.passed);
        // The locks are read only after the board has run a frame.
        Frames(1);
        std::vector<bool> locked;
        for (BoatMergeHub* boat : boats) locked.push_back(boat->locked);
        EXPECT_EQ(locked, c.locked) << c.passed;
        TearDownBoard();
    }
}

TEST_F(MergerHubTest, PurchasesFillTheFirstUnlockedBoatCellByCellThenTheNextThenStop) {
    BuildBoard(5, 1e6f);
    Settle();
    // Even purchases are melee and odd ones ranged, so cell 1 must hold a ranged unit.
    for (int i = 0; i < 2 * kCells; ++i) hub->SpawnNewUnit(i % 2 == 0);
    EXPECT_EQ(UnitsIn(0), kCells);
    EXPECT_EQ(UnitsIn(1), kCells);
    EXPECT_EQ(SavedLevels(1).size(), size_t(kCells));
    // Each bought unit stands on its cell, in its boat, facing the camera.
    BotMergeHub* second = UnitAt(0, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(SpecOf(*second), (UnitSpec{false, 0}));
    EXPECT_EQ(second->currentPoint.Get(), cells[0][1]);
    EXPECT_EQ(second->_currentBoat.Get(), boats[0]);
    EXPECT_EQ(second->transform().parent(), &boats[0]->transform());
    EXPECT_TRUE(Vec3::Distance(second->transform().position(), cells[0][1]->transform().position()) < 1e-4f);
    // q and -q are the same rotation, so the dot product is squared; 1 means equal.
    EXPECT_GT(Quat::Dot(second->transform().rotation(), Quat::FromEuler({0, 180, 0})) *
                  Quat::Dot(second->transform().rotation(), Quat::FromEuler({0, 180, 0})),
              0.9999f);

    // Board full (boat 2 locked): no purchase, no charge, buttons off.
    const int64_t money = db->Money.Value();
    const float price = controller->priceMelee;
    hub->SpawnNewUnit(true);
    EXPECT_EQ(db->Money.Value(), money);
    EXPECT_EQ(controller->priceMelee, price);
    EXPECT_FALSE(ui->meleeBtn->interactable());
    EXPECT_FALSE(ui->archerBtn->interactable());
    EXPECT_EQ(Scene::FindAll<BotMergeHub>().size(), size_t(2 * kCells));
}

// A boat's full flag is refreshed only at some moments; a purchase never trusts a stale one.
TEST_F(MergerHubTest, AStaleFullFlagNeitherSendsAPurchaseOntoAnOccupiedCellNorBlocksAFreedBoat) {
    for (bool boatOneUnlocked : {true, false}) {
        BuildBoard(boatOneUnlocked ? 5 : 0, 1e6f);
        Settle();
        for (int i = 0; i < kCells; ++i) hub->SpawnNewUnit(true);
        ASSERT_TRUE(boats[0]->busy);
        // A full boat still offers its first cell from GetFreePoint, so a purchase relying on this
        // flag would put a second unit on cell 0.
        boats[0]->busy = false;  // full, but the flag says otherwise
        BotMergeHub* first = UnitAt(0, 0);
        const int64_t money = db->Money.Value();
        const float price = controller->priceMelee;

        hub->SpawnNewUnit(false);
        EXPECT_EQ(UnitAt(0, 0), first) << boatOneUnlocked;  // nobody orphaned
        EXPECT_EQ(first->currentPoint.Get(), cells[0][0]);
        EXPECT_EQ(SavedLevels(0).size(), size_t(kCells));
        // With boat 1 open the purchase moves on to it; with boat 1 locked nothing is bought and
        // nothing charged.
        EXPECT_EQ(cells[1][0]->busy, boatOneUnlocked);
        EXPECT_EQ(db->Money.Value(), boatOneUnlocked ? money - 50 : money);
        EXPECT_EQ(controller->priceRange, boatOneUnlocked ? 58 : 50);
        EXPECT_EQ(controller->priceMelee, price);
        TearDownBoard();
        // The filled armies and raised prices would otherwise carry over into the second round.
        for (int b = 0; b < kBoats; ++b) SaveStore::DeleteKey(BoatContainer::LevelsKey(b));
        SaveStore::DeleteKey("RangePrice");
        SaveStore::DeleteKey("MeleePrice");
    }
}

TEST_F(MergerHubTest, FightStartPutsEveryBoatAway) {
    BuildBoard();
    Settle();
    BuyAndStartFight();
    // The boats are switched off, not destroyed, so the pointers stay valid.
    for (BoatMergeHub* boat : boats) EXPECT_FALSE(boat->sceneObject().IsActiveSelf());
}

}  // namespace
