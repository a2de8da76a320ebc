/*
 * Plays scripted or fed events into the input system and checks what Input reports in each frame.
 * InputScript queues events, with Wait marking where the next frame begins, and each Frame call
 * consumes one such group. Most tests therefore queue a whole sequence first and then step through
 * it. Pressed and released flags last one frame, while held state, pointer position and open
 * touches carry over.
 */
#include <gtest/gtest.h>

#include "Engine/Input/Input.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Screen.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

class InputTest : public TestSupport::EngineTest {
protected:
    InputScript& script() { return InputScript::Get(); }
    void Frame() { Frames(1); }
    struct Buttons {
        bool pressed, held, released;
        bool operator==(const Buttons&) const = default;
    };
    // Reads the three states of button 0 together, so a test can compare a whole frame at once.
    static Buttons Primary() { return {Input::Pressed(0), Input::Held(0), Input::Released(0)}; }
};

TEST_F(InputTest, PrimaryButtonGoesDownHeldAndUpOverFrames) {
    // Frame one sees the press, frame two nothing new and frame three the release at x = 110. Held
    // is already true in the press frame and already false in the release frame.
    script().Press({100, 200}).Wait().Wait().Release({110, 200});
    Frame();
    EXPECT_EQ(Primary(), (Buttons{true, true, false}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(100, 200));
    Frame();
    EXPECT_EQ(Primary(), (Buttons{false, true, false}));
    Frame();
    EXPECT_EQ(Primary(), (Buttons{false, false, true}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(110, 200));
    EXPECT_EQ(Input::PointerDelta(), Vec2(10, 0));
    Frame();
    EXPECT_EQ(Primary(), (Buttons{false, false, false}));
    EXPECT_TRUE(script().IsDone());
}

TEST_F(InputTest, ReleaseInThePressFrameWaitsForTheNextFrame) {
    // A platform can deliver a whole click between two frames; the press must still be seen
    // as a press first, and nothing queued after the release may overtake it.
    InputEvent down, up, key;
    down.type = up.type = InputEventType::MouseButton;
    down.down = true;
    key.type = InputEventType::Key;
    key.key = Key::Space;
    key.down = true;
    // All three events arrive before one frame. The first frame takes just the press, and the
    // release with the key behind it goes to the second, so the order is kept.
    InputSystem::Get().Push(down);
    InputSystem::Get().Push(up);
    InputSystem::Get().Push(key);
    Frame();
    EXPECT_EQ(Primary(), (Buttons{true, true, false}));
    EXPECT_FALSE(Input::KeyHeld(Key::Space));
    Frame();
    EXPECT_EQ(Primary(), (Buttons{false, false, true}));
    EXPECT_TRUE(Input::KeyPressed(Key::Space));
}

TEST_F(InputTest, KeysReportPressHoldReleaseAndAnyKey) {
    script().KeyDown(Key::A).KeyDown(Key::F5).Wait().KeyUp(Key::A).Wait().KeyUp(Key::F5);
    Frame();
    EXPECT_TRUE(Input::KeyPressed(Key::A));
    EXPECT_TRUE(Input::KeyHeld(Key::F5));
    EXPECT_TRUE(Input::AnyKey());
    EXPECT_TRUE(Input::AnyKeyPressed());
    Frame();
    EXPECT_TRUE(Input::KeyReleased(Key::A));
    EXPECT_FALSE(Input::KeyHeld(Key::A));
    EXPECT_TRUE(Input::KeyHeld(Key::F5));
    // F5 is still down, but AnyKeyPressed asks for a key that went down in this very frame.
    EXPECT_FALSE(Input::AnyKeyPressed());
    Frame();
    EXPECT_FALSE(Input::AnyKey());
    EXPECT_FALSE(Input::KeyHeld(Key::None));
}

TEST_F(InputTest, KeyNamesRoundTrip) {
    for (Key k : {Key::A, Key::Z, Key::Alpha0, Key::Alpha9, Key::Space, Key::Return, Key::Escape, Key::LeftArrow,
                  Key::DownArrow, Key::F1, Key::F12, Key::KeypadPeriod})
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    EXPECT_EQ(KeyFromName("NoSuchKey"), Key::None);
}

TEST_F(InputTest, AxesReadKeysWheelAndAddedInput) {
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    };
    // Arrow keys and letters feed the same axis and their values add up: D gives 1 and LeftArrow
    // -1, so together they read 0.
    const Case cases[] = {
        {{Key::RightArrow}, 1, 0}, {{Key::A}, -1, 0}, {{Key::D, Key::LeftArrow}, 0, 0},
        {{Key::W}, 0, 1},          {{Key::DownArrow}, 0, -1},
    };
    for (const Case& c : cases) {
        for (Key k : c.held) script().KeyDown(k);
        Frame();
        EXPECT_EQ(Input::Axis("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::Axis("Vertical"), c.vertical);
        for (Key k : c.held) script().KeyUp(k);
        // This frame delivers the releases, so no key stays down into the next case.
        Frame();
    }
    // Wheel events within one frame are summed, 2 - 0.5 = 1.5, and the sum starts again from zero
    // in the next frame.
    script().Scroll(2).Scroll(-0.5f);
    Frame();
    EXPECT_EQ(Input::Axis("Mouse ScrollWheel"), 1.5f);
    Frame();
    EXPECT_EQ(Input::Axis("Mouse ScrollWheel"), 0);
}

TEST_F(InputTest, UnknownAxisReadsZeroAndWarnsOnce) {
    Frame();
    EXPECT_EQ(Input::Axis("Nope"), 0);
    EXPECT_EQ(Input::Axis("Nope"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Nope"), 1);
}

TEST_F(InputTest, TouchesCarryPhasesDeltasAndSmallFingerIds) {
    // The platform ids 9001 and 77 are replaced by the lowest free small numbers, here 0 and 1, in
    // order of arrival.
    script().TouchBegin(9001, {10, 10}).Wait().TouchMove(9001, {15, 12}).TouchBegin(77, {300, 300}).Wait().Wait()
        .TouchEnd(9001, {20, 12});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch t = Input::Touches()[0];
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.delta, Vec2{});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(Input::Touches()[0].delta, Vec2(5, 2));
    EXPECT_EQ(Input::Touches()[1].fingerId, 1);
    EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Began);
    Frame();
    // A finger with no event in a frame stays in the list as stationary.
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Stationary);
    Frame();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::Touches()[0].position, Vec2(20, 12));
    Frame();
    // An ended touch is listed for one last frame and then removed. The remaining finger moves to
    // index 0 but keeps id 1, so an index must not be used as a finger id.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].fingerId, 1);
    // The freed id goes to the next finger.
    script().TouchBegin(5, {1, 1});
    Frame();
    // The new touch is appended at the end of the list although it takes over id 0.
    EXPECT_EQ(Input::Touches()[1].fingerId, 0);
}

TEST_F(InputTest, FirstFingerActsAsPointerButtonZero) {
    // The second finger neither presses nor moves the pointer, and the first one lifting
    // releases it even while the second stays down.
    script().TouchBegin(1, {50, 60}).Wait().TouchBegin(2, {400, 400}).TouchMove(1, {55, 60}).Wait()
        .TouchMove(2, {410, 400}).Wait().TouchEnd(1, {55, 65}).Wait().TouchEnd(2, {410, 400});
    Frame();
    EXPECT_EQ(Primary(), (Buttons{true, true, false}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(50, 60));
    Frame();
    EXPECT_EQ(Primary(), (Buttons{false, true, false}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(55, 60));
    Frame();
    // In this frame just the second finger moved, so the pointer stays where the first one left
    // it.
    EXPECT_EQ(Input::PointerPosition(), Vec2(55, 60));
    Frame();
    EXPECT_EQ(Primary(), (Buttons{false, false, true}));
    EXPECT_EQ(Input::PointerPosition(), Vec2(55, 65));
    Frame();
    // Lifting the second finger causes no second release.
    EXPECT_EQ(Primary(), (Buttons{false, false, false}));
}

TEST_F(InputTest, MouseMakesATouchOnlyWhenTheSettingIsOn) {
    EXPECT_FALSE(Input::MouseActsAsTouch());
    script().Click({30, 40});
    Frame();
    EXPECT_TRUE(Input::Pressed(0));
    EXPECT_EQ(Input::TouchCount(), 0);
    // A click is a press and a release; this frame lets the release through before the setting
    // changes.
    Frame();

    Input::SetMouseActsAsTouch(true);
    // With the setting on, the mouse yields a touch with the usual phases and still works as
    // button 0.
    script().Press({30, 40}).Wait().MoveTo({35, 40}).Wait().Release({35, 41});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(Input::Touches()[0].fromMouse);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(Primary(), (Buttons{true, true, false}));
    Frame();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(Input::Touches()[0].delta, Vec2(5, 0));
    Frame();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Primary(), (Buttons{false, false, true}));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, FeedTakesWindowCoordinatesAndResizes) {
    // Fed coordinates count y from the top of the window, while the engine counts from the bottom.
    // In a window 600 high a fed y of 0 becomes 600, so the size has to be known before the
    // positions are converted.
    Input::FeedWindowSize(800, 600);
    Input::FeedMouseButton(0, true, 10, 100);  // 100 px below the top edge
    Input::FeedFinger(42, 700, 0);
    Frame();
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
    EXPECT_TRUE(Input::Pressed(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].position, Vec2(700, 600));
    Input::FeedFingerUp(42, 700, 0);
    Input::FeedMouseMotion(10, 0);
    Frame();
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 600));
}

TEST_F(InputTest, AxisDragTurnsPointerMovementIntoAxisInputUntilRelease) {
    InputSystem& input = InputSystem::Get();
    script().Press({100, 100}).Wait().MoveTo({130, 90}).Wait().MoveTo({140, 90}).Release({150, 90}).Wait()
        .MoveTo({300, 90});
    Frame();
    // Horizontal movement goes to the first axis and vertical movement to the second, each times
    // 0.1. The move from (100, 100) to (130, 90) gives 3 and -1.
    int drag = input.BeginAxisDrag(InputSystem::kMousePointer, "Horizontal", "Spin", 0.1f);
    EXPECT_EQ(Input::Axis("Horizontal"), 0);  // from the next frame on
    Frame();
    EXPECT_FLOAT_EQ(Input::Axis("Horizontal"), 3);
    EXPECT_FLOAT_EQ(Input::Axis("Spin"), -1);
    Frame();  // the release frame still counts its movement
    // Both moves of the release frame count: 130 to 150 is 20 pixels, which gives 2. The drag then
    // ends by itself, and the later move to 300 has no effect.
    EXPECT_FLOAT_EQ(Input::Axis("Horizontal"), 2);
    EXPECT_FALSE(input.IsAxisDragActive(drag));
    Frame();
    EXPECT_EQ(Input::Axis("Horizontal"), 0);
}

}  // namespace
