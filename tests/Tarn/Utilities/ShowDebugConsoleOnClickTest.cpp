/*
 * Drives a button carrying the console opener with scripted pointer clicks and reads the outcome
 * from the shared debug console. The entry code in the service settings decides whether a click
 * opens the panel or asks for the code first, so each test sets it before clicking. Cheat commands
 * sent to the console are checked through the money value in the progression database.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Services/DebugConsole.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/ServicesSettings.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/UI/TarnButton.h"
#include "Tarn/UI/UiKitFixture.h"
#include "Tarn/Utilities/CheatConsole.h"
#include "Tarn/Utilities/ShowDebugConsoleOnClick.h"

using namespace Engine;

namespace {

class ShowDebugConsoleOnClickTest : public TarnTests::UiKitTest {
protected:
    void UseEntryCode(std::string code) {
        auto settings = std::make_unique<ServicesSettings>();
        settings->consoleEntryCode = std::move(code);
        // Ownership of the settings passes to the services.
        Services::SetSettings(std::move(settings));
    }
    // The console's button, clicked through the pointer system.
    Tarn::UI::TarnButton& Button() {
        // Built on first use and then reused, so repeated clicks in a test hit the same button.
        if (!_button) {
            _button = &OnImage<Tarn::UI::TarnButton>("Console button");
            _button->sceneObject().Add<Tarn::ShowDebugConsoleOnClick>();
        }
        return *_button;
    }
    void Click(Vec2 at = kInside) {
        Button();
        script().Click(at);
        // Runs as many frames as the script still has queued, so the click has been fully
        // delivered on return.
        Frames(script().PendingFrames());
    }
    DebugConsole& Console() { return Services::Console(); }

private:
    Tarn::UI::TarnButton* _button = nullptr;
};

TEST_F(ShowDebugConsoleOnClickTest, WithoutAnEntryCodeAClickOpensThePanel) {
    UseEntryCode("");
    // A click beside the button must do nothing, which shows that the next one opens the panel by
    // hitting it.
    Click(kOutside);
    EXPECT_FALSE(Console().IsOpen());
    Click();
    EXPECT_TRUE(Console().IsOpen());
    EXPECT_FALSE(Console().IsAskingForCode());
}

TEST_F(ShowDebugConsoleOnClickTest, WithAnEntryCodeAClickAsksForItAndTheCheatsFollow) {
    UseEntryCode("2468");
    Make("Database").Add<Tarn::Databases::GameProgressionDatabase>();
    Make("Cheats").Add<Tarn::CheatConsole>();
    auto& db = *Tarn::Utilities::CommonGameplayFacade::_db();

    Click();
    EXPECT_FALSE(Console().IsOpen());
    EXPECT_TRUE(Console().IsAskingForCode());
    EXPECT_FALSE(Console().SubmitCode("8642"));
    // The line is sent while the console still waits for the code, so money stays at its starting
    // 300.
    Console().ExecuteLine("SetMoney 77");
    EXPECT_EQ(db.Money.Value(), 300) << "refused behind a wrong code";

    EXPECT_TRUE(Console().SubmitCode("2468"));
    EXPECT_TRUE(Console().ExecuteLine("SetMoney 77"));
    EXPECT_EQ(db.Money.Value(), 77);

    // Closed, the next click asks again.
    Console().Close();
    Click();
    EXPECT_TRUE(Console().IsAskingForCode());
    EXPECT_FALSE(Console().IsOpen());
}

TEST_F(ShowDebugConsoleOnClickTest, ANonInteractiveButtonOpensNothing) {
    UseEntryCode("");
    // The same button is later made interactive again, so the refused click is down to this flag
    // alone.
    Button().SetIsInteractive(false);
    Click();
    EXPECT_FALSE(Console().IsOpen());
    EXPECT_FALSE(Console().IsAskingForCode());
    Button().SetIsInteractive(true);
    Click();
    EXPECT_TRUE(Console().IsOpen());
}

}  // namespace
