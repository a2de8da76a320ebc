#pragma once
#include <optional>

#include "Engine/Core/Scene.h"
#include "Game/Match/GameController.h"

namespace AppTests {

// Watches the level's controller from outside the player: the lose money of a level, once,
// when the level has just been lost. Poll it every frame.
class LoseMoneyWatch {
public:
    std::optional<int> Poll() {
        auto* controller = Engine::Scene::FindFirst<HaldenScripts::GameController>();
        if (controller != _last) {
            _last = controller;
            _counted = false;
        }
        if (!controller || !controller->lose || _counted) return std::nullopt;
        _counted = true;
        return controller->moneyLose;
    }
    void Reset() { *this = {}; }

private:
    HaldenScripts::GameController* _last = nullptr;
    bool _counted = false;
};

}  // namespace AppTests
