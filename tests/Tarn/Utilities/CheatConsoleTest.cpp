/*
 * Drives the cheats of a loaded level by key, by console command, by direct call and by method
 * name, and checks what reaches the state machine's history, the progression database and the
 * count of scene loads. The fixture writes a one-level project into a temporary folder and loads
 * it, so each test starts in RunningState with one load counted. Console commands take effect only
 * after the entry code has been accepted, and a reload needs frames to run before its result can
 * be seen. The last test covers PlayFeedbackOnKey, which shares the key input but not the cheats.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Services/DebugConsole.h"
#include "Engine/Services/FeedbackSequence.h"
#include "Engine/Services/FeedbackStep.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/ServicesSettings.h"
#include "Support/TempDir.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/Utilities/CheatConsole.h"
#include "Tarn/Utilities/PlayFeedbackOnKey.h"

using namespace Engine;
using Facade = Tarn::Utilities::CommonGameplayFacade;

namespace CheatFixture {

// A feedback step that counts its plays.
class CountingStep : public FeedbackStep {
public:
    // Static, so the steps on all objects add to one total and it carries over between tests; a
    // test sets it to 0 before counting.
    static inline int plays = 0;
    float PlayStep(FeedbackSequence&) override {
        ++plays;
        return 0;
    }
};

}  // namespace CheatFixture

ENGINE_REGISTER(CheatFixture::CountingStep, Engine::FeedbackStep)

namespace {

constexpr const char* kCode = "2468";

class CheatConsoleTest : public TarnTests::TarnStorageTest {
protected:
    // The order matters: the folder is set before the build list is read from it, and the hook is
    // added before the first load so that load counts as 1. The authored 1250.5 lies exactly
    // between two whole coins, which makes the rounding of SetMoney visible.
    CheatConsoleTest() {
        dir.Write("Scenes/Level_1.json", R"({"objects": [
            {"name": "Game", "components": [{"$type": "Tarn.Core.GameStateMachine", "_startState": "Running"},
              {"$type": "Tarn.Databases.GameProgressionDatabase"}, {"$type": "Tarn.Core.SceneLoader"},
              {"$type": "Tarn.CheatConsole", "_money": 1250.5, "_levelsPassed": 6}]},
            {"name": "Level", "components": [{"$type": "Tarn.Gameplay.Level", "_sceneNumber": 1}]}]})");
        dir.Write("build.json", R"({"scenes": ["Level_1"]})");
        Assets::SetContentFolder(dir.str());
        Scenes::ReloadBuildList();
        auto settings = std::make_unique<ServicesSettings>();
        settings->consoleEntryCode = kCode;
        Services::SetSettings(std::move(settings));
        app->AddHook(FrameHook::SceneLoaded, [this] { ++loads; });
        Scenes::Load("Level_1");
        Frames(2);
    }
    ~CheatConsoleTest() override {
        // The application is destroyed here while the temporary folder still exists, because dir
        // is only destroyed after this body has run.
        app.reset();
        Assets::SetContentFolder("");
    }

    // These accessors look their object up at each call, so they find the new one after a reload.
    // A reference kept across a reload would dangle. They dereference without a check and need the
    // level to be loaded.
    Tarn::Core::GameStateMachine& Machine() { return *Facade::_stateMachine(); }
    Tarn::Databases::GameProgressionDatabase& Db() { return *Facade::_db(); }
    Tarn::CheatConsole& Cheats() { return *Scene::FindFirst<Tarn::CheatConsole>(); }
    DebugConsole& Console() { return Services::Console(); }
    // Names of the pushed states, oldest first.
    std::vector<std::string> History() {
        std::vector<std::string> names;
        for (const auto& s : Machine().StatesForEditor()) names.push_back(s->ToString());
        return names;
    }
    // Runs the frames that the input script still holds.
    void RunScript() { Frames(InputScript::Get().PendingFrames()); }
    void OpenConsole() {
        Console().RequestOpen();
        // A failed ASSERT returns from this helper only; the calling test would go on with a shut
        // console.
        ASSERT_TRUE(Console().SubmitCode(kCode));
    }
    // Console lines of a level that mention a fragment.
    int ConsoleLines(LogLevel level, const std::string& fragment) {
        // Counts over the whole console log, so results accumulate through a test.
        int n = 0;
        for (const auto& line : Console().LogLines())
            if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    TestSupport::TempDir dir;
    int loads = 0;
};

TEST_F(CheatConsoleTest, SpaceWinsAndRReloadsInThatOrder) {
    ASSERT_EQ(History(), std::vector<std::string>{"RunningState"});
    InputScript::Get().Tap(Key::Space);
    RunScript();
    EXPECT_EQ(History(), (std::vector<std::string>{"RunningState", "WinState"}));
    EXPECT_EQ(Db().PassedLevels.Value(), 1);
    EXPECT_EQ(loads, 1);

    // Both keys in one frame: the win goes first, then the level is left.
    Ptr<Tarn::Core::GameStateMachine> old(&Machine());
    std::vector<std::string> whenLeaving;
    // The history is copied at the moment SceneLoading is entered, since the machine and its
    // states go away with the old scene.
    Machine().On<Tarn::Core::SceneLoading>([&] { whenLeaving = History(); }, nullptr);
    Machine().Push<Tarn::Core::RunningState>();
    // Both keys go down before the first Wait, which puts them in the same frame.
    InputScript::Get().KeyDown(Key::Space).KeyDown(Key::R).Wait().KeyUp(Key::Space).KeyUp(Key::R);
    Frames(1);
    EXPECT_EQ(whenLeaving,
              (std::vector<std::string>{"RunningState", "WinState", "RunningState", "WinState", "SceneLoading"}));
    EXPECT_EQ(loads, 2);
    EXPECT_FALSE(old) << "the scene was replaced";
    Frames(1);
    EXPECT_EQ(History(), std::vector<std::string>{"RunningState"});
    // One win from the tap and one from the shared frame; the count survives the reload while the
    // history starts afresh.
    EXPECT_EQ(Db().PassedLevels.Value(), 2);
    // Holding a key does not repeat it.
    InputScript::Get().KeyDown(Key::Space);
    Frames(5);
    EXPECT_EQ(Machine().Count<Tarn::Core::WinState>(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CheatConsoleTest, AfterALossSpaceLogsTheMachinesRefusal) {
    Cheats().PushLose();
    InputScript::Get().Tap(Key::Space);
    Frames(1);
    EXPECT_EQ(History(), (std::vector<std::string>{"RunningState", "LoseState"}));
    // The refused push leaves the history at two states and adds no passed level.
    EXPECT_EQ(log.Count(LogLevel::Error, "WinState can't go after LoseState"), 1);
    EXPECT_EQ(Db().PassedLevels.Value(), 0);
}

TEST_F(CheatConsoleTest, EachPushIsANewState) {
    Cheats().PushWin();
    Machine().Push<Tarn::Core::RunningState>();
    Cheats().PushWin();
    const auto& states = Machine().StatesForEditor();
    // The list is Running, Win, Running, Win, so entries 1 and 3 are the two wins and must be
    // distinct objects.
    ASSERT_EQ(states.size(), 4u);
    EXPECT_NE(states[1], states[3]);
}

TEST_F(CheatConsoleTest, ConsoleCommandsWorkOnlyBehindTheEntryCode) {
    for (const char* name : {"SetMoney", "LevelsPassed", "PushWin", "PushLose", "ReloadLevel"})
        EXPECT_TRUE(Console().HasCommand(name)) << name;
    const float money = Db().Money.Value();

    // Shut, and after a wrong code: refused, nothing changes.
    for (const char* wrong : {"", "1357"}) {
        Console().RequestOpen();
        Console().SubmitCode(wrong);
        ASSERT_FALSE(Console().IsOpen());
        Console().ExecuteLine("SetMoney 99");
        Console().ExecuteLine("PushWin");
        Console().ExecuteLine("ReloadLevel");
        EXPECT_EQ(Db().Money.Value(), money);
        EXPECT_EQ(History(), std::vector<std::string>{"RunningState"});
    }
    // Two wrong codes times three command lines.
    EXPECT_EQ(ConsoleLines(LogLevel::Warning, "not open"), 6);
    // A reload shows up only after frames have run, so checking the count at once would prove
    // nothing.
    Frames(2);
    EXPECT_EQ(loads, 1);

    OpenConsole();
    EXPECT_TRUE(Console().ExecuteLine("SetMoney"));
    // Whole coins: the nearest, halves to the even neighbour.
    EXPECT_EQ(Db().Money.Value(), 1250) << "the authored amount";
    EXPECT_TRUE(Console().ExecuteLine("SetMoney -12.75"));
    EXPECT_EQ(Db().Money.Value(), -13);
    // 16777217 is 2^24 + 1, the first whole number that a float cannot hold exactly.
    EXPECT_TRUE(Console().ExecuteLine("SetMoney 16777217"));
    EXPECT_EQ(Db().Money.Value(), 16777217);
    EXPECT_TRUE(Console().ExecuteLine("LevelsPassed"));
    EXPECT_EQ(Db().PassedLevels.Value(), 6);
    // An explicit 0 is not the same as a missing argument, which would give the authored 6.
    EXPECT_TRUE(Console().ExecuteLine("LevelsPassed 0"));
    EXPECT_EQ(Db().PassedLevels.Value(), 0);
    EXPECT_TRUE(Console().ExecuteLine("LevelsPassed 12"));
    EXPECT_EQ(Db().PassedLevels.Value(), 12);
    EXPECT_EQ(Cheats()._money, 1250.5f) << "an argument replaces the authored value only for that call";
    EXPECT_EQ(Cheats()._levelsPassed, 6);

    EXPECT_TRUE(Console().ExecuteLine("PushLose"));
    EXPECT_EQ(History(), (std::vector<std::string>{"RunningState", "LoseState"}));
    // True means that the command ran, not that the push was accepted: the machine still refuses a
    // win after a loss and logs it.
    EXPECT_TRUE(Console().ExecuteLine("PushWin"));
    EXPECT_EQ(log.Count(LogLevel::Error, "WinState can't go after LoseState"), 1);
    EXPECT_TRUE(Console().ExecuteLine("ReloadLevel"));
    Frames(2);
    EXPECT_EQ(loads, 2);
    // The new scene's cheats took the commands over.
    EXPECT_TRUE(Console().ExecuteLine("LevelsPassed 3"));
    EXPECT_EQ(Db().PassedLevels.Value(), 3);
}

TEST_F(CheatConsoleTest, BadArgumentsAreRefusedAndChangeNothing) {
    OpenConsole();
    // 40 and 2 differ from the authored 1250.5 and 6, so a bad line that fell back to the authored
    // values would be noticed.
    Console().ExecuteLine("SetMoney 40");
    Console().ExecuteLine("LevelsPassed 2");
    // Some entries are well-formed numbers out of range: 1e39 exceeds the largest float, about
    // 3.4e38, and 3000000000 exceeds the 32-bit signed limit of 2147483647. Others have trailing
    // text, an empty argument or one argument too many.
    const char* bad[] = {
        "SetMoney abc",       "SetMoney nan",         "SetMoney inf",       "SetMoney -inf",
        "SetMoney 1e39",      "SetMoney 12abc",       "SetMoney 1,5",       "SetMoney \"\"",
        "SetMoney 1 2",       "LevelsPassed -1",      "LevelsPassed 2.5",   "LevelsPassed abc",
        "LevelsPassed 1e3",   "LevelsPassed 3000000000", "LevelsPassed \"\"", "LevelsPassed 1 2",
        "PushWin now",        "ReloadLevel 1",
    };
    int refused = 0;
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        Console().ExecuteLine(line);
        // The count must rise by exactly one per line, so each refusal is reported once.
        EXPECT_EQ(ConsoleLines(LogLevel::Warning, "nothing changed"), ++refused);
        EXPECT_EQ(Db().Money.Value(), 40);
        EXPECT_EQ(Db().PassedLevels.Value(), 2);
    }
    EXPECT_EQ(History(), std::vector<std::string>{"RunningState"});
    Frames(2);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

TEST_F(CheatConsoleTest, TheCommandsLiveAsLongAsTheCheatsAreEnabled) {
    Cheats().SetEnabled(false);
    EXPECT_FALSE(Console().HasCommand("SetMoney"));
    Cheats().SetEnabled(true);
    EXPECT_TRUE(Console().HasCommand("SetMoney"));
    ASSERT_EQ(Console().Commands().size(), 5u) << "enabling again adds no second set";
    // The commands must be gone at once, with no frame in between.
    DestroyNow(&Cheats().sceneObject());
    EXPECT_FALSE(Console().HasCommand("PushWin"));
    EXPECT_FALSE(Console().HasCommand("SetMoney"));
}

TEST_F(CheatConsoleTest, AuthoredButtonsCallTheOperationsByName) {
    // Calls by name bypass the console, so no entry code is needed, and with no argument the
    // authored values apply: 1250.5 becomes 1250, and the levels become 6.
    SceneObject& game = Cheats().sceneObject();
    EXPECT_EQ(game.Call("SetMoney"), 1);
    EXPECT_EQ(Db().Money.Value(), 1250);
    game.Call("LevelsPassed");
    EXPECT_EQ(Db().PassedLevels.Value(), 6);
    game.Call("PushWin");
    EXPECT_TRUE(Machine().WasWin());
    // game belongs to the scene being replaced, so it must not be used after the frames below.
    game.Call("ReloadLevel");
    Frames(2);
    EXPECT_EQ(loads, 2);
}

TEST_F(CheatConsoleTest, PPlaysTheFeedbackSequenceOnTheSameObject) {
    CheatFixture::CountingStep::plays = 0;
    SceneObject& withSequence = Make("Feedback");
    withSequence.Add<FeedbackSequence>();
    withSequence.Add<CheatFixture::CountingStep>();
    withSequence.Add<Tarn::PlayFeedbackOnKey>();
    // This object has a step and the key component but no sequence, so P must neither play its
    // step nor log an error.
    SceneObject& without = Make("Plain");
    without.Add<CheatFixture::CountingStep>();
    without.Add<Tarn::PlayFeedbackOnKey>();
    Frames(1);

    InputScript::Get().Tap(Key::O).Tap(Key::Space);
    RunScript();
    EXPECT_EQ(CheatFixture::CountingStep::plays, 0);
    InputScript::Get().Tap(Key::P);
    RunScript();
    EXPECT_EQ(CheatFixture::CountingStep::plays, 1) << "only the object with a sequence plays";
    InputScript::Get().KeyDown(Key::P);
    Frames(3);
    // One play from the earlier tap plus one from this press, though the key stays down for three
    // frames.
    EXPECT_EQ(CheatFixture::CountingStep::plays, 2) << "once per press";
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0);
}

}  // namespace
