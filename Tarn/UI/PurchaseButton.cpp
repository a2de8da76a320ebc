/*
 * Subscribes to the database's money while enabled and, on each change, compares it with the cost
 * to set the button's interactivity and the opacity of the associated labels. Disabling ends the
 * subscription.
 */
#include "Tarn/UI/PurchaseButton.h"

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Text.h"
#include "Engine/Tweening/ComponentTweens.h"
#include "Engine/UI/UiText.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn::UI {

void PurchaseButton::Reflect(Engine::TypeBuilder<PurchaseButton>& t) {
    t.Field("priceLabel", &PurchaseButton::priceLabel, "text that shows the price (rounded, followed by $)")
        .Field("otherActivityAssociatedLabels", &PurchaseButton::otherActivityAssociatedLabels, "texts that dim with the button while the money does not cover the price")
        .Field("_cost", &PurchaseButton::_cost, "price in money; the button is interactive while the money is at least this much");
}

void PurchaseButton::SetCost(float value) {
    if (Engine::UiText* label = priceLabel.Get())
        label->SetText(Engine::Text::Number(Tarn::Utilities::TarnMath::Round(value)) + "$");
    _cost = value;
}

void PurchaseButton::OnEnabled() {
    TarnButton::OnEnabled();
    // Cleared before the lookup, so if the error below is thrown, OnDisabled finds no old value to
    // unsubscribe from.
    _money.Reset();
    auto* db = Tarn::Utilities::CommonGameplayFacade::_db();
    if (!db)
        throw Engine::InvalidOperationError("PurchaseButton " + name() +
                                            " needs a GameProgressionDatabase in the scene for the money.");
    _money = BorrowedValue<int64_t>(&db->Money, db);
    db->Money.Changed.Add(this, &PurchaseButton::OnMoneyChanged);
    // Applies the current balance at once instead of waiting for the first change.
    OnMoneyChanged(db->Money.Value());
}

void PurchaseButton::OnDisabled() {
    // Null when enabling failed before the value was borrowed.
    if (auto* money = _money.Get()) money->Changed.Remove(this, &PurchaseButton::OnMoneyChanged);
    _money.Reset();
    TarnButton::OnDisabled();
}

void PurchaseButton::OnMoneyChanged(int64_t money) {
    // Compared as doubles because a float cannot hold every whole number above 16777216: money of
    // 16777219 would round up to a cost of 16777220 and pass.
    SetIsInteractive(double(money) >= double(_cost));
    // Read back after the line above has set it, so the order matters.
    const float alpha = IsInteractive() ? 1.0f : _disabledAlpha;
    for (const auto& handle : otherActivityAssociatedLabels)
        if (Engine::UiText* label = handle.Get()) Engine::Tweening::Fade(*label, alpha, 0);
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::PurchaseButton, Tarn::UI::TarnButton)
