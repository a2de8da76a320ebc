// The cheats of the shipped level, as a developer meets them: behind the documented entry code,
// listed by "help", each doing what it says; the keyboard shortcuts stay off for players.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Services/DebugConsole.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/ServicesSettings.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;
using Facade = Tarn::Utilities::CommonGameplayFacade;

namespace {

// Plays the content folder of the source tree instead of made-up test content, and counts scene
// loads through an application hook.
class ShippedCheatsTest : public TarnTests::TarnStorageTest {
protected:
    ShippedCheatsTest() {
        Assets::SetContentFolder(std::string(TARN_SOURCE_DIR) + "/content");
        // Read again after the folder has changed, so that the first entry used by StartTheGame is
        // the shipped boot scene.
        Scenes::ReloadBuildList();
        app->AddHook(FrameHook::SceneLoaded, [this] { ++loads; });
    }
    // The load hook captures this fixture, so the application is destroyed here, while the counter
    // still exists; left to the base class, it would outlive the counter.
    ~ShippedCheatsTest() override {
        app.reset();
        Assets::SetContentFolder("");
    }
    // The boot scene moves on to the level; its first frame runs.
    void StartTheGame() {
        Scenes::Load(Scenes::BuildList().at(0));
        Frames(3);
        ASSERT_NE(Facade::_level(), nullptr) << "in a level scene";
    }
    int WinsPushed() { return Facade::_stateMachine()->Count<Tarn::Core::WinState>(); }

    // Scene loads since the fixture was built. Starting the game accounts for two of them: the
    // boot scene and the level.
    int loads = 0;
};

TEST_F(ShippedCheatsTest, TheDocumentedCodeOpensTheCommandsAndHelpListsThem) {
    StartTheGame();
    DebugConsole& console = Services::Console();
    auto* db = Facade::_db();
    ASSERT_NE(db, nullptr);

    // The README gives the code that the shipped settings ask for.
    const std::string code = Services::Settings().consoleEntryCode;
    // With an empty code, the search below would be satisfied by the words "entry code " alone.
    ASSERT_FALSE(code.empty());
    std::ifstream readme(std::string(TARN_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << readme.rdbuf();
    EXPECT_NE(text.str().find("entry code " + code), std::string::npos) << "README names the console's entry code";

    // Shut, the console refuses the cheats.
    const float money = db->Money.Value();
    EXPECT_FALSE(console.IsOpen());
    console.ExecuteLine("SetMoney 1234");
    EXPECT_EQ(db->Money.Value(), money);

    console.RequestOpen();
    // The right code with one more digit is refused, so matching the beginning is not enough. The
    // failed try must not stop the correct code that follows.
    EXPECT_FALSE(console.SubmitCode(code + "0"));
    ASSERT_TRUE(console.SubmitCode(code));

    // From here on the log holds only what "help" prints, which lets the test compare the number
    // of lines.
    log.Clear();
    EXPECT_TRUE(console.ExecuteLine("help"));
    const std::vector<std::string> listed = log.Messages(LogLevel::Info);
    const std::vector<std::string> expected = {"SetMoney [amount]: ", "LevelsPassed [count]: ", "PushWin: ", "PushLose: ",
                                               "ReloadLevel: ", "help: "};
    ASSERT_EQ(listed.size(), expected.size()) << ::testing::PrintToString(listed);
    // rfind from position 0 tests for a prefix: names, argument hints and order are fixed, while
    // the description after the colon may change freely.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(listed[i].rfind(expected[i], 0), 0u) << listed[i];

    EXPECT_TRUE(console.ExecuteLine("SetMoney 1234"));
    EXPECT_EQ(db->Money.Value(), 1234);
    EXPECT_TRUE(console.ExecuteLine("LevelsPassed 3"));
    EXPECT_EQ(db->PassedLevels.Value(), 3);
    EXPECT_TRUE(console.ExecuteLine("PushWin"));
    EXPECT_EQ(WinsPushed(), 1);
    // LevelsPassed set the count to 3 above, and the pushed win adds one.
    EXPECT_EQ(db->PassedLevels.Value(), 4) << "the win counts";

    const int before = loads;
    EXPECT_TRUE(console.ExecuteLine("ReloadLevel"));
    // The reload takes a number of frames that the test does not fix. It waits for at most 240, so
    // a reload that never comes fails the next check instead of hanging the test.
    for (int i = 0; i < 240 && loads == before; ++i) Frames(1);
    EXPECT_EQ(loads, before + 1) << "the level was loaded again";
    EXPECT_TRUE(console.HasCommand("PushLose")) << "the reloaded level offers the cheats again";
    EXPECT_TRUE(console.ExecuteLine("PushLose"));
    EXPECT_EQ(Facade::_stateMachine()->Count<Tarn::Core::LoseState>(), 1);
    // Covers the whole run since the log was cleared before "help", the reload included.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ShippedCheatsTest, PlayersCannotWinWithTheSpaceKey) {
    StartTheGame();
    InputScript::Get().Tap(Key::Space).Tap(Key::R);
    // Plays all the scripted taps and two more frames, so that a late reaction to either key would
    // still be seen.
    Frames(InputScript::Get().PendingFrames() + 2);
    EXPECT_EQ(WinsPushed(), 0);
    EXPECT_EQ(loads, 2) << "the boot scene and the level, no reload";
}

}  // namespace
