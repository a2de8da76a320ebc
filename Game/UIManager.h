#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class UiButton;
template <class T>
class TypeBuilder;
}  // namespace Engine

// The in-level HUD: prices, the launch strip, the fight counters and the lose money.
class UIManager : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<UIManager>& t);

    Engine::Ptr<Engine::UiButton> meleeBtn;   // buys a melee unit
    Engine::Ptr<Engine::UiButton> archerBtn;  // buys a ranged unit

    // Shows the match controller's current prices.
    void UpdatePrice();
    void MeleeBtnStatus(bool active);
    void RangeBtnStatus(bool active);
    void InactiveSpawnBtn();
    void ActiveSpawnBtn();
};
