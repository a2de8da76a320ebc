#pragma once
#include "Game/GameController.h"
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
};

}  // namespace GameTests
