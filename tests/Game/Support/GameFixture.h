#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Math/Vec3.h"
#include "Engine/Storage/SaveStore.h"
#include "Game/Match/GameController.h"
#include "Tarn/Support/TarnFixture.h"

namespace GameTests {

// Stores in a temporary folder, and the match controller's process-wide events and flags
// cleared before and after each test, so no case hears another's subscribers.
class GameTest : public TarnTests::TarnStorageTest {
protected:
    GameTest() { HaldenScripts::GameController::ClearStatics(); }
    ~GameTest() override {
        app.reset();
        HaldenScripts::GameController::ClearStatics();
    }

    // The saved army of a player who bought one melee unit into boat `boat`: a fight only
    // starts once there is something to launch.
    static void SaveOneUnitArmy(int32_t boat = 0) {
        const std::string n = std::to_string(boat);
        Engine::SaveStore::Save("idBots" + n, std::vector<int32_t>{0});
        Engine::SaveStore::Save("botPos" + n, std::vector<Engine::Vec3>{{0, 0, 0}});
        Engine::SaveStore::Save("botType" + n, std::vector<bool>{true});
    }
};

}  // namespace GameTests
