/*
 * Feeds scripted keys, mouse and touch events into the engine and compares what the input helpers
 * report frame by frame. Events queued in the script take effect when a frame runs, and Wait()
 * separates the events of one frame from those of the next. The swipe helpers are pure functions
 * and are tested from tables without a scene. The last test places a UI panel and a collider in a
 * scene and asks what lies under the pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Input/InputScript.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/PointerSystem.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/Utilities/TarnInput.h"

using namespace Engine;
using Tarn::Utilities::TarnInput;

namespace {

class TarnInputTest : public TarnTests::TarnTest {
protected:
    InputScript& script() { return InputScript::Get(); }
};

// Compares the components exactly and one by one, so a failure shows which one differs; the text
// tells which case it was.
void ExpectVec(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
    EXPECT_EQ(actual.z, expected.z) << what;
}

TEST(TarnInputSwipes, AngleIsClockwiseFromUpAndNeverZero) {
    struct Case {
        Vec2 swipe;
        float angle;
    };
    // Only the direction counts: {1, 0} and {30, 0} both give 90. Up gives 360 instead of 0, and
    // so does a swipe of no length.
    const Case cases[] = {
        {{1, 0}, 90},  {{0, -1}, 180}, {{-1, 0}, 270}, {{0, 1}, 360}, {{0, 0}, 360},
        {{30, 0}, 90}, {{0, 0.5f}, 360}, {{1, 1}, 45}, {{-1, -1}, 225},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TarnInput::GetAngleFromSwipe(c.swipe), c.angle, 1e-3f) << c.swipe.x << ", " << c.swipe.y;
}

TEST(TarnInputSwipes, DirectionIsTheFirstBandHoldingTheUnwrappedAngle) {
    struct Case {
        Vec2 swipe;
        float offset;
        Vec2 direction;
    };
    // Four bands, each 90 degrees wide, are centred on offset + 0, 90, 180 and 270 and give (0,
    // -1), (-1, 0), (0, 1) and (1, 0) in that order. At offset 0 they run from -45 to 315, so 90
    // lands in the second. At offset 45 the first runs from 0 to 90 and takes 90 itself, since it
    // is tried first. An angle outside all four gives (0, 0).
    const Case cases[] = {
        // Offset 0: the band centres, and the opposite of the swipe; up falls past the last band.
        {{1, 0}, 0, {-1, 0}},
        {{0, -1}, 0, {0, 1}},
        {{-1, 0}, 0, {1, 0}},
        {{0, 1}, 0, {0, 0}},
        {{0, 0}, 0, {0, 0}},
        {{1, 0.2f}, 0, {-1, 0}},
        {{0.2f, 1}, 0, {0, -1}},  // about 11 degrees: inside the first band
        {{-0.2f, 1}, 0, {0, 0}},  // about 349: past 315, and never wrapped back to -11
        // Offset 45: the axes sit on band edges; the band listed first takes its upper end.
        {{1, 0}, 45, {0, -1}},
        {{0, -1}, 45, {-1, 0}},
        {{-1, 0}, 45, {0, 1}},
        {{0, 1}, 45, {1, 0}},  // 360 is the last band's upper end, inclusive
        {{1, 1}, 45, {0, -1}},
        // Offset 315: 270 and 360 are both ends of the first band.
        {{-1, 0}, 315, {0, -1}},
        {{0, 1}, 315, {0, -1}},
        {{0, -1}, 315, {0, 0}},  // 180 is below every band
        // Offset -45: the bands end at 270, so 90 and 180 go to the upper ends of the second and
        // third bands and up to none.
        {{1, 0}, -45, {-1, 0}},
        {{0, -1}, -45, {0, 1}},
        {{-1, 0}, -45, {1, 0}},
        {{0, 1}, -45, {0, 0}},
    };
    for (const Case& c : cases) {
        Vec2 d = TarnInput::GetDirectionVectorFromSwipe(c.swipe, c.offset);
        EXPECT_EQ(d, c.direction) << "swipe " << c.swipe.x << ", " << c.swipe.y << " offset " << c.offset
                                  << " gave " << d.x << ", " << d.y;
    }
}

TEST_F(TarnInputTest, ArrowKeysGiveRightOverLeftAndDownOverUp) {
    struct Case {
        std::vector<Key> held;
        Vec3 flat;  // is3d off
        Vec3 deep;  // is3d on
        // The callbacks expected, in call order. They run left, right, up, down whatever the order
        // of the keys, and both of an opposing pair are called although only one decides the
        // vector.
        std::string calls;
    };
    const std::vector<Case> cases = {
        {{}, {0, 0, 0}, {0, 0, 0}, ""},
        {{Key::LeftArrow}, {-1, 0, 0}, {-1, 0, 0}, "L"},
        {{Key::A}, {-1, 0, 0}, {-1, 0, 0}, "L"},
        {{Key::D}, {1, 0, 0}, {1, 0, 0}, "R"},
        {{Key::LeftArrow, Key::RightArrow}, {1, 0, 0}, {1, 0, 0}, "LR"},
        {{Key::A, Key::D}, {1, 0, 0}, {1, 0, 0}, "LR"},
        {{Key::UpArrow}, {0, 1, 0}, {0, 0, 1}, "U"},
        {{Key::S}, {0, -1, 0}, {0, 0, -1}, "D"},
        {{Key::UpArrow, Key::DownArrow}, {0, -1, 0}, {0, 0, -1}, "UD"},
        {{Key::W, Key::S}, {0, -1, 0}, {0, 0, -1}, "UD"},
        {{Key::DownArrow, Key::W, Key::A, Key::RightArrow}, {1, -1, 0}, {1, 0, -1}, "LRUD"},
    };
    for (const Case& c : cases) {
        // The keys only count as held once the next frame has run.
        for (Key k : c.held) script().KeyDown(k);
        Frames(1);
        const std::string what = "keys " + std::to_string(c.held.size()) + " expecting " + c.calls;
        ExpectVec(TarnInput::GetDirectionVectorFromArrowKeys({}, false), c.flat, what);
        // Leaving out the last argument selects the 3D form, where up and down move along z
        // instead of y.
        ExpectVec(TarnInput::GetDirectionVectorFromArrowKeys({}), c.deep, what);
        std::string calls;
        // A different first argument must give the same vector as the empty one above.
        Vec3 v = TarnInput::GetDirectionVectorFromArrowKeys(
            {5, 5}, [&] { calls += "L"; }, [&] { calls += "R"; }, [&] { calls += "U"; }, [&] { calls += "D"; });
        ExpectVec(v, c.deep, what);
        EXPECT_EQ(calls, c.calls);
        // Missing callbacks are skipped.
        ExpectVec(TarnInput::GetDirectionVectorFromArrowKeys({}, nullptr, nullptr, nullptr, nullptr, false), c.flat, what);
        // Releases the keys and runs a frame so that the next case starts with none held.
        for (Key k : c.held) script().KeyUp(k);
        Frames(1);
    }
}

TEST_F(TarnInputTest, EachDirectionReadsItsArrowKeyOrItsLetter) {
    struct Direction {
        const char* name;
        Key arrow, letter;
        // Plain function pointers let one loop check all four directions with the same steps.
        bool (*pressed)();
        bool (*pressing)();
        bool (*released)();
    };
    const Direction directions[] = {
        {"Left", Key::LeftArrow, Key::A, &TarnInput::IsLeftPressed, &TarnInput::IsLeftPressing, &TarnInput::IsLeftReleased},
        {"Right", Key::RightArrow, Key::D, &TarnInput::IsRightPressed, &TarnInput::IsRightPressing, &TarnInput::IsRightReleased},
        {"Up", Key::UpArrow, Key::W, &TarnInput::IsUpPressed, &TarnInput::IsUpPressing, &TarnInput::IsUpReleased},
        {"Down", Key::DownArrow, Key::S, &TarnInput::IsDownPressed, &TarnInput::IsDownPressing, &TarnInput::IsDownReleased},
    };
    // Packs the three flags of a direction into one string: P for pressed this frame, H for held,
    // R for released this frame, and a dash where the flag is off.
    auto state = [](const Direction& d) {
        return std::string(d.pressed() ? "P" : "-") + (d.pressing() ? "H" : "-") + (d.released() ? "R" : "-");
    };
    for (const Direction& d : directions) {
        // Every other direction stays quiet meanwhile.
        auto others = [&] {
            std::string s;
            for (const Direction& o : directions)
                if (&o != &d) s += state(o);
            return s;
        };
        // Three other directions with three flags each make nine dashes.
        const std::string quiet = "---------";
        // Four frames with one key event each; the fifth frame of the loop has none and must read
        // quiet.
        script().KeyDown(d.arrow).Wait().KeyDown(d.letter).Wait().KeyUp(d.arrow).Wait().KeyUp(d.letter).Wait();
        std::vector<std::string> seen;
        for (int i = 0; i < 5; ++i) {
            Frames(1);
            seen.push_back(state(d));
            EXPECT_EQ(others(), quiet) << d.name << " frame " << i;
        }
        // Down with the arrow, down again with the letter while held, up with the arrow while the
        // letter holds on, up with the letter.
        EXPECT_EQ(seen, (std::vector<std::string>{"PH-", "PH-", "-HR", "--R", "---"})) << d.name;
    }
}

TEST_F(TarnInputTest, ThePrimaryButtonFollowsTheMouseAndTheFirstFinger) {
    // The press falls in the first frame, the second has no event and shows a plain hold, and the
    // release comes in the third.
    script().Press({40, 60}).Wait().Wait().Release({45, 65}).Wait();
    std::vector<std::string> seen;
    auto record = [&] {
        seen.push_back(std::string(TarnInput::IsMousePressed() ? "P" : "-") + (TarnInput::IsMousePressing() ? "H" : "-") +
                       (TarnInput::IsMouseReleased() ? "R" : "-"));
    };
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        record();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"PH-", "-H-", "--R", "---"}));
    ExpectVec(TarnInput::MousePosition(), {45, 65, 0}, "mouse");

    seen.clear();
    // Finger 4 goes down first and so acts as the button. Finger 9 arrives in the second frame,
    // while 4 moves, and leaves in the third. Only the lift of finger 4 in the fourth frame
    // releases the button.
    script().TouchBegin(4, {200, 300}).Wait();
    script().TouchBegin(9, {500, 600}).TouchMove(4, {210, 320}).Wait();
    script().TouchEnd(9, {500, 600}).Wait();
    script().TouchEnd(4, {220, 330}).Wait();
    std::vector<Vec3> positions;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        record();
        positions.push_back(TarnInput::MousePosition());
    }
    // The second finger neither presses nor releases the button.
    EXPECT_EQ(seen, (std::vector<std::string>{"PH-", "-H-", "-H-", "--R", "---"}));
    // The pointer follows finger 4 alone: in the second frame it reads (210, 320), not finger 9's
    // (500, 600).
    ExpectVec(positions[0], {200, 300, 0}, "first finger down");
    ExpectVec(positions[1], {210, 320, 0}, "first finger moved");
    ExpectVec(positions[3], {220, 330, 0}, "first finger lifted");
}

TEST_F(TarnInputTest, OverSceneObjectSeesUiAndCollidersThroughTheEventSystem) {
    // A fixed screen size keeps the pixel positions below meaningful on any machine.
    Screen::SetSize(720, 1280);
    auto& cameraObject = Make("MainCamera");
    auto* camera = cameraObject.Add<Camera>();
    camera->SetMain(true);
    cameraObject.transform().SetPosition({0, 0, -10});

    auto& canvasObject = Make("Canvas");
    auto* canvas = canvasObject.Add<Canvas>();
    auto& panel = Make("Panel", &canvas->transform());
    auto* rect = panel.Add<UiRect>();
    // Anchors and pivot at zero place the panel by its corner. With a size of 100 at (20, 20) it
    // covers 20 to 120 on both axes, so (70, 70) is its centre.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({100, 100});
    rect->SetAnchoredPosition({20, 20});
    panel.Add<UiImage>();

    auto& crate = Make("Crate");
    crate.Add<Collider>()->MakeBox({1, 1, 1});
    crate.transform().SetPosition({1, 2, 0});
    // Projected through the camera, so the point stays on the crate if the camera or the screen
    // size is changed.
    const Vec2 onCrate = camera->WorldToScreen({1, 2, 0}).XY();
    const Vec2 onPanel{70, 70};
    const Vec2 onNothing{600, 200};

    struct Case {
        const char* where;
        Vec2 at;
        bool over;
    };
    const Case cases[] = {{"panel", onPanel, true}, {"crate", onCrate, true}, {"nothing", onNothing, false}};
    for (const Case& c : cases) {
        script().MoveTo(c.at);
        Frames(1);
        EXPECT_EQ(TarnInput::IsMouseOverSceneObject(), c.over) << c.where;
    }
    // Collider gone: the same point sees nothing.
    script().MoveTo(onCrate);
    Frames(1);
    // No frame runs between this and the check, so the answer must be worked out at the call and
    // not remembered from the last frame.
    DestroyNow(&crate);
    EXPECT_FALSE(TarnInput::IsMouseOverSceneObject());

    // Without an event system nothing is under the pointer.
    script().MoveTo(onPanel);
    Frames(1);
    // Shows that the panel is found first, so that the false below can only come from switching
    // the pointer system off.
    ASSERT_TRUE(TarnInput::IsMouseOverSceneObject());
    PointerSystem::Get().SetEnabled(false);
    EXPECT_FALSE(TarnInput::IsMouseOverSceneObject());
}

}  // namespace
