/*
 * Tests the kit's screen-level pieces: an offset for screens with a cut-out, a child that moves
 * itself under the canvas, a window's delay, the switcher that opens a win or lose window, and the
 * tap that starts the game. The switcher and the tap both work through the game's state machine:
 * the tests push states to make the switcher act, and they count the states the tutorial pushes.
 * Delays are checked by running frames of 1/60 s to just before and just after the expected
 * moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/Time.h"
#include "Engine/Input/Key.h"
#include "Engine/UI/Screen.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/UISettings.h"
#include "Tarn/UI/CanvasChild.h"
#include "Tarn/UI/GameFinishWindowsSwitcher.h"
#include "Tarn/UI/SafeZoneOffsetY.h"
#include "Tarn/UI/Tutorial.h"
#include "Tarn/UI/UiKitFixture.h"
#include "Tarn/UI/Window.h"

using namespace Engine;
using namespace Tarn::Core;
using Facade = Tarn::Utilities::CommonGameplayFacade;

namespace {

class WindowsTest : public TarnTests::UiKitTest {
protected:
    // Asks the facade anew on each call and keeps no reference, so it still works after a test has
    // restarted the application.
    GameStateMachine& Machine() { return *Facade::_stateMachine(); }
};

// The height of the safe area decides. At 1200 of 1280 pixels the object drops by the set offset,
// 500 - 90 = 410, whatever the size of the cut-out; with an offset of -40 it lands at 460. An area
// that is narrower but of full height leaves it at 500.
TEST_F(WindowsTest, SafeZoneOffsetMovesDownOnlyWithACutOut) {
    struct Case {
        const char* name;
        Rect safeArea;  // empty: the full screen
        int32_t offset;
        float y;
    };
    const Case cases[] = {{"full screen", {}, -90, 500},
                          {"notch", {0, 0, 720, 1200}, -90, 410},
                          {"notch, own offset", {0, 40, 720, 1180}, -40, 460},
                          {"narrower but full height", {20, 0, 680, 1280}, -90, 500}};
    for (const Case& c : cases) {
        // A row with an empty rectangle has height 0 and resets to the full screen, which also
        // undoes the area of an earlier row.
        if (c.safeArea.height > 0) {
            Screen::SetSafeArea(c.safeArea);
        } else {
            Screen::ResetSafeArea();
        }
        core->safeZoneOffset = c.offset;
        auto& o = Make("Banner");
        o.transform().SetPosition({30, 500, 2});
        o.Add<Tarn::SafeZoneOffsetY>();
        // The second frame is there to show that the move is not repeated: moving on both would
        // give 500 - 180 = 320.
        Frames(2);  // moved once, on the first frame
        EXPECT_EQ(o.transform().position(), Vec3(30, c.y, 2)) << c.name;
        DestroyNow(&o);
    }
}

// The fixture's canvas was made first, so it is the one chosen over SecondCanvas. The popup stands
// at (100, 50) + (10, 20) = (110, 70) under its old parent and must keep that world position under
// the new one.
TEST_F(WindowsTest, CanvasChildMovesUnderTheFirstCanvasWhereItStands) {
    auto& second = Make("SecondCanvas");
    second.Add<Canvas>();
    auto& parent = Make("Holder");
    parent.transform().SetPosition({100, 50, 0});
    auto& o = Make("Popup", &parent.transform());
    o.transform().SetLocalPosition({10, 20, 0});
    o.Add<Tarn::UI::CanvasChild>();
    Frames(1);
    const Vec3 before{110, 70, 0};
    EXPECT_EQ(o.transform().parent(), &canvas->transform());
    const Vec3 after = o.transform().position();
    // A tolerance is needed because the local position is worked out again for the new parent.
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_NEAR(after.z, before.z, 1e-3f);
}

TEST_F(WindowsTest, AWindowTellsItsOpenDelay) {
    auto* window = Make("Window").Add<Tarn::Window>();
    EXPECT_EQ(window->OpenDelay(), 0);
    window->_openDelay = 0.4f;
    EXPECT_EQ(window->OpenDelay(), 0.4f);
}

class FinishWindowsTest : public WindowsTest {
protected:
    // Both windows start active, and the switcher hides them when it is enabled. It is therefore
    // built inactive and given its windows first. The two delays differ, so a mix-up between win
    // and lose would show in the timing.
    FinishWindowsTest() {
        auto& settings = Assets::Add<Tarn::UI::UISettings>("UISettings");
        settings.winWindowOpenDelay = 1;
        settings.loseWindowOpenDelay = 0.5f;
        win = &Make("WinWindow", &canvas->transform());
        lose = &Make("LoseWindow", &canvas->transform());
        auto& o = Make("Switcher", nullptr, false);
        switcher = o.Add<Tarn::UI::GameFinishWindowsSwitcher>();
        switcher->_winWindow = win;
        switcher->_loseWindow = lose;
        o.SetActive(true);
        // Puts the machine in the running state, from which the tests push a win or a loss.
        Machine().Push<RunningState>();
    }

    SceneObject* win = nullptr;
    SceneObject* lose = nullptr;
    Tarn::UI::GameFinishWindowsSwitcher* switcher = nullptr;
};

TEST_F(FinishWindowsTest, TheWinWindowOpensAfterItsDelayInRealTimeEvenWhilePaused) {
    EXPECT_FALSE(win->IsActiveSelf());
    EXPECT_FALSE(lose->IsActiveSelf());
    // Stops game time. If the delay were counted in scaled time, the window would not open in the
    // frames below.
    Time::SetScale(0);
    Machine().Push<WinState>();
    Frames(59);  // 0.983 s
    EXPECT_FALSE(win->IsActiveSelf());
    // 61 frames make 1.017 s, just past the delay of 1 s.
    Frames(2);
    EXPECT_TRUE(win->IsActiveSelf());
    EXPECT_FALSE(lose->IsActiveSelf());
    Time::SetScale(1);
    // Nothing here hides it again.
    Machine().Push<SceneLoading>();
    Frames(5);
    EXPECT_TRUE(win->IsActiveSelf());
}

TEST_F(FinishWindowsTest, TheLoseWindowOpensAfterItsOwnDelay) {
    Machine().Push<LoseState>();
    // 29 frames are 0.483 s and the two after them make 0.517 s, on either side of the delay of
    // 0.5 s. Had the win delay been used, the window would still be closed.
    Frames(29);
    EXPECT_FALSE(lose->IsActiveSelf());
    Frames(2);
    EXPECT_TRUE(lose->IsActiveSelf());
    EXPECT_FALSE(win->IsActiveSelf());
}

TEST_F(FinishWindowsTest, OnlyTheTwoFinishCallbacksAreBound) {
    EXPECT_EQ(Machine().SubscriberCount<WinState>(), 1u);
    EXPECT_EQ(Machine().SubscriberCount<LoseState>(), 1u);
    for (size_t n : {Machine().SubscriberCount<RunningState>(), Machine().SubscriberCount<PauseState>(),
                     Machine().SubscriberCount<SceneLoading>(), Machine().SubscriberCount<CustomStateA>()})
        EXPECT_EQ(n, 0u);
}

// With the optimized mode on, a disable still has to take the switcher's callbacks off the
// machine. The 90 frames are 1.5 s, longer than the win delay, so a window that was going to open
// would have done so.
TEST_F(FinishWindowsTest, TheBaseDisableHookStillReleasesTheCallbacks) {
    core->stateMachineOptimizedMode = true;
    switcher->SetEnabled(false);
    EXPECT_EQ(Machine().SubscriberCount<WinState>(), 0u);
    Machine().Push<WinState>();
    Frames(90);
    EXPECT_FALSE(win->IsActiveSelf());
}

TEST_F(FinishWindowsTest, AMissingWindowIsSkippedSilently) {
    // One window is destroyed and the other is unset, which covers both ways for a reference to be
    // empty.
    DestroyNow(win);
    switcher->_loseWindow = nullptr;
    // Runs the enable again with the windows gone, so that the hiding of them at the start is
    // covered as well as the later opening.
    switcher->SetEnabled(false);
    switcher->SetEnabled(true);
    Machine().Push<WinState>();
    Frames(90);
    EXPECT_EQ(log.Count(LogLevel::Exception) + log.Count(LogLevel::Error), 0);
}

// ---- tap to start ------------------------------------------------------------------------------

class TutorialTest : public WindowsTest {
protected:
    // Without a parent: the table restarts the application between cases.
    Tarn::UI::Tutorial& Tutorial() { return *Make("Tutorial").Add<Tarn::UI::Tutorial>(); }
};

// A confirmed input pushes RunningState and destroys the tutorial. Each input is held for several
// frames, and the count of exactly 1 shows that holding does not push again. The right button and
// mere pointer movement leave the tutorial in place.
TEST_F(TutorialTest, AnyKeyOrThePrimaryPointerConfirmsOnce) {
    struct Case {
        const char* name;
        void (*input)(InputScript&);
        bool confirms;
    };
    const Case cases[] = {
        {"key", [](InputScript& s) { s.KeyDown(Key::Space).Wait(3).KeyUp(Key::Space); }, true},
        {"mouse button 0", [](InputScript& s) { s.Press({300, 300}).Wait(3).Release(); }, true},
        {"first finger", [](InputScript& s) { s.TouchBegin(0, {300, 300}).Wait(3).TouchEnd(0, {300, 300}); }, true},
        {"right button", [](InputScript& s) { s.Press({300, 300}, 1).Wait(3).Release(1); }, false},
        {"no input", [](InputScript& s) { s.MoveTo({300, 300}); }, false},
    };
    for (const Case& c : cases) {
        Restart();
        Ptr<Tarn::UI::Tutorial> tutorial = &Tutorial();
        // Gives the tutorial one frame of life before the input begins.
        Frames(1);
        c.input(InputScript::Get());
        // Enough frames for the press, the wait of three and the release to play out.
        Frames(6);
        EXPECT_EQ(Machine().Count<RunningState>(), c.confirms ? 1 : 0) << c.name;
        EXPECT_EQ(tutorial == nullptr, c.confirms) << c.name;
    }
}

// From SceneLoading the machine refuses RunningState and logs why. The tutorial does not wait for
// the push to succeed: it is destroyed all the same, so the tap is not tried again.
TEST_F(TutorialTest, ARefusedPushIsReportedByTheMachine) {
    Machine().Push<SceneLoading>();
    Ptr<Tarn::UI::Tutorial> tutorial = &Tutorial();
    InputScript::Get().Press({300, 300}).Wait(2).Release();
    Frames(4);
    EXPECT_EQ(log.Count(LogLevel::Error, "can't go after"), 1);
    EXPECT_EQ(Machine().Count<RunningState>(), 0);
    EXPECT_EQ(tutorial, nullptr);
}

}  // namespace
