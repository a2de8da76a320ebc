#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// The in-level HUD: prices, the launch strip, the fight counters and the lose money.
class UIManager : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<UIManager>& t);

    // Shows the match controller's current prices.
    void UpdatePrice();
    // Starts the refresh of the fight counters; each launched boat asks for it.
    void UpdateCountDelay();
};
