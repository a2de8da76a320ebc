#pragma once
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Tarn/UI/BorrowedValue.h"
#include "Tarn/UI/TarnButton.h"

namespace Engine {
class UiText;
}

namespace Tarn::UI {

// A button that is interactive only while the player's money covers its cost; the price label
// shows the cost and the associated labels dim together with the button.
class PurchaseButton : public TarnButton {
public:
    static void Reflect(Engine::TypeBuilder<PurchaseButton>& t);

    Engine::Ptr<Engine::UiText> priceLabel;
    std::vector<Engine::Ptr<Engine::UiText>> otherActivityAssociatedLabels;

    float Cost() const { return _cost; }
    // Shows the value rounded half to even, followed by "$".
    void SetCost(float value);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnMoneyChanged(int64_t money);

    float _cost = 0;
    BorrowedValue<int64_t> _money;
};

}  // namespace Tarn::UI
