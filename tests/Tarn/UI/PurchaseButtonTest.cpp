#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Engine/UI/UiText.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/UI/PurchaseButton.h"
#include "Tarn/UI/UiKitFixture.h"

using namespace Engine;
using Tarn::Databases::GameProgressionDatabase;
using Tarn::UI::PurchaseButton;

namespace {

class PurchaseButtonTest : public TarnTests::UiKitTest {
protected:
    PurchaseButtonTest() {
        db = Make("Database").Add<GameProgressionDatabase>();
        db->Money.SetValue(0);
    }
    // A button of `cost` with a price label and one associated label, made while its object is
    // inactive so that the references are in place at its first enable, as content has them.
    PurchaseButton& Button(float cost) {
        auto& image = Image("Buy", {100, 100}, {200, 200}, nullptr, false);
        auto* b = image.sceneObject().Add<PurchaseButton>();
        price = Make("Price", &image.transform()).Add<UiText>();
        other = Make("Caption", &canvas->transform()).Add<UiText>();
        b->priceLabel = price;
        b->otherActivityAssociatedLabels = {other, nullptr};
        b->SetCost(cost);
        image.sceneObject().SetActive(true);
        return *b;
    }

    GameProgressionDatabase* db = nullptr;
    UiText* price = nullptr;
    UiText* other = nullptr;
};

TEST_F(PurchaseButtonTest, ThePriceShowsTheCostRoundedHalfToEven) {
    auto& button = Button(0);
    const std::pair<float, const char*> cases[] = {
        {12.5f, "12$"}, {13.5f, "14$"}, {12.49f, "12$"}, {0, "0$"}, {-2.5f, "-2$"}, {1170, "1170$"}};
    for (auto [cost, text] : cases) {
        button.SetCost(cost);
        EXPECT_EQ(price->text(), text) << cost;
        EXPECT_FLOAT_EQ(button.Cost(), cost);
    }
}

TEST_F(PurchaseButtonTest, MoneyDecidesInteractivityAndDimsTheAssociatedLabels) {
    db->Money.SetValue(13);
    auto& button = Button(13);
    Frames(1);
    EXPECT_TRUE(button.IsInteractive());  // money equal to the cost is enough
    EXPECT_FLOAT_EQ(other->alpha(), 1);

    db->Money.SetValue(12);
    Frames(1);
    EXPECT_FALSE(button.IsInteractive());
    EXPECT_FLOAT_EQ(price->alpha(), 0.7f);  // a graphic of the button itself
    EXPECT_FLOAT_EQ(other->alpha(), 0.7f);

    db->Money.SetValue(40);
    Frames(1);
    EXPECT_TRUE(button.IsInteractive());
    EXPECT_FLOAT_EQ(price->alpha(), 1);
    EXPECT_FLOAT_EQ(other->alpha(), 1);

    // The labels are set on every change, even when the button's state stays.
    other->SetAlpha(0.2f);
    db->Money.SetValue(41);
    Frames(1);
    EXPECT_FLOAT_EQ(other->alpha(), 1);
}

TEST_F(PurchaseButtonTest, ReEnablingAppliesTheCurrentMoney) {
    db->Money.SetValue(100);
    const size_t others = db->Money.Changed.Count();
    auto& button = Button(50);
    Frames(1);
    button.SetEnabled(false);
    db->Money.SetValue(10);
    Frames(1);
    EXPECT_TRUE(button.IsInteractive());  // not listening while disabled
    button.SetEnabled(true);
    Frames(1);
    EXPECT_FALSE(button.IsInteractive());
    EXPECT_FLOAT_EQ(other->alpha(), 0.7f);
    // Subscribed once again, not twice.
    EXPECT_EQ(db->Money.Changed.Count(), others + 1);
}

TEST_F(PurchaseButtonTest, ADatabaseDestroyedFirstLeavesNothingToUnsubscribe) {
    auto& button = Button(5);
    Frames(1);
    DestroyNow(&db->sceneObject());
    Frames(1);  // the database's memory is released at the end of the frame
    button.SetEnabled(false);
    button.SetEnabled(true);  // and a new enable without a database fails cleanly
    EXPECT_EQ(log.Count(LogLevel::Exception, "needs a GameProgressionDatabase"), 1);
    button.SetEnabled(false);
    DestroyNow(&button.sceneObject());
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Exception), 1);
}

TEST_F(PurchaseButtonTest, AButtonDestroyedFirstIsNoLongerCalled) {
    auto& button = Button(5);
    Frames(1);
    DestroyNow(&button.sceneObject());
    Frames(1);
    db->Money.SetValue(1);
    db->Money.SetValue(100);
    DestroyNow(&db->sceneObject());
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Exception) + log.Count(LogLevel::Error), 0);
}

}  // namespace
