/*
 * Checks the events a button raises for pointer gestures, the fading of its graphics, the
 * listeners bound to it and the pressed look of a sprite button. Pointer input is queued as a
 * script on the fixture and takes effect while frames run, so each check follows a call to Frames.
 * The gesture table compares a journal of event names with the expected sequence, which tests
 * order as well as presence. Listener and sprite tests also disable and re-enable components, to
 * show that event bindings follow the enabled state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Register.h"
#include "Engine/UI/UiText.h"
#include "Tarn/UI/SpriteButton.h"
#include "Tarn/UI/TarnButton.h"
#include "Tarn/UI/TarnButtonListener.h"
#include "Tarn/UI/UiKitFixture.h"

using namespace Engine;
using Tarn::UI::TarnButton;

namespace {

using Lines = std::vector<std::string>;

// Writes every event of a button into a journal.
void Record(TarnButton& b, Lines& lines) {
    // The handlers hold the vector by reference and its address is their subscriber key, so the
    // vector must outlive the raising of the events.
    b.PointerDown.Add(&lines, [&lines] { lines.push_back("down"); });
    b.PointerUp.Add(&lines, [&lines] { lines.push_back("up"); });
    b.MouseEnter.Add(&lines, [&lines] { lines.push_back("enter"); });
    b.MouseExit.Add(&lines, [&lines] { lines.push_back("exit"); });
    b.Clicked.runtime.Add(&lines, [&lines] { lines.push_back("click"); });
}

enum class Gesture { Hover, Press, Click, ReleaseOutside };

// One row of the gesture table: the button's two settings, the gesture made on it and the complete
// journal it must leave. The name becomes the test suffix and must be unique.
struct PointerCase {
    const char* name;
    Gesture gesture;
    bool interactive;
    bool clickIsPointerDown;
    Lines expected;
};

class TarnButtonPointerTest : public TarnTests::UiKitTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(TarnButtonPointerTest, RaisesTheEventsOfTheGestureInOrder) {
    const PointerCase& c = GetParam();
    auto& button = OnImage<TarnButton>();
    // Both settings are made before the script plays, so they hold for the whole gesture.
    if (c.clickIsPointerDown) button.SetPointerDownAsClick();
    button.SetIsInteractive(c.interactive);
    Lines lines;
    Record(button, lines);

    // The pointer starts outside, so that moving in is a real crossing and raises "enter" for each
    // gesture.
    script().MoveTo(kOutside).Wait().MoveTo(kInside).Wait();
    switch (c.gesture) {
        case Gesture::Hover: script().MoveTo(kOutside); break;
        case Gesture::Press: script().Press(kInside); break;
        case Gesture::Click: script().Press(kInside).Wait().Release(kInside); break;
        // The pointer leaves while still pressed. The button still gets "up" after "exit", but no
        // click, because the release was not over it.
        case Gesture::ReleaseOutside: script().Press(kInside).Wait().MoveTo(kOutside).Wait().Release(kOutside); break;
    }
    // Plays the queued script. The longest one has four waits, so a longer gesture may need more
    // frames here.
    Frames(8);
    EXPECT_EQ(lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TarnButtonPointerTest,
    ::testing::Values(
        PointerCase{"Hover", Gesture::Hover, true, false, {"enter", "exit"}},
        PointerCase{"Press", Gesture::Press, true, false, {"enter", "down"}},
        PointerCase{"Click", Gesture::Click, true, false, {"enter", "down", "up", "click"}},
        PointerCase{"ReleaseOutside", Gesture::ReleaseOutside, true, false, {"enter", "down", "exit", "up"}},
        // The press is the click; the click of the release adds nothing.
        PointerCase{"PressImmediate", Gesture::Press, true, true, {"enter", "down", "click"}},
        PointerCase{"ClickImmediate", Gesture::Click, true, true, {"enter", "down", "click", "up"}},
        PointerCase{"ReleaseOutsideImmediate", Gesture::ReleaseOutside, true, true,
                    {"enter", "down", "click", "exit", "up"}},
        // Not interactive: nothing at all, not even hover.
        PointerCase{"HoverOff", Gesture::Hover, false, false, {}},
        PointerCase{"ClickOff", Gesture::Click, false, false, {}},
        PointerCase{"ClickImmediateOff", Gesture::Click, false, true, {}},
        PointerCase{"ReleaseOutsideOff", Gesture::ReleaseOutside, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class TarnButtonTest : public TarnTests::UiKitTest {};

// Switching interactivity off sets alpha to 0.7 and switching it on sets it to 1, for the button's
// own graphic and the active, enabled ones below it.
TEST_F(TarnButtonTest, InteractivityFadesTheActiveGraphicsOfTheSubtreeOnlyOnChange) {
    auto& button = OnImage<TarnButton>();
    auto& own = *button.Get<UiImage>();
    auto& child = Image("Child", {10, 10}, {20, 20}, &button.transform());
    auto& hidden = Image("Hidden", {10, 10}, {20, 20}, &button.transform(), false);
    // 0.5 is neither of the two alphas a button sets, so a touch on the inactive or the disabled
    // image would show.
    hidden.SetAlpha(0.5f);
    auto& disabled = Image("Disabled", {40, 40}, {20, 20}, &button.transform());
    disabled.SetAlpha(0.5f);
    disabled.SetEnabled(false);
    // The label hangs under the child and not under the button itself, so it shows that the fade
    // reaches deeper than one level.
    auto& label = *Make("Label", &child.transform()).Add<UiText>();
    Frames(1);

    button.SetIsInteractive(false);
    EXPECT_FALSE(button.IsInteractive());
    // The new alphas are checked after a frame has run, not straight after the call.
    Frames(1);
    EXPECT_FLOAT_EQ(own.alpha(), 0.7f);
    EXPECT_FLOAT_EQ(child.alpha(), 0.7f);
    EXPECT_FLOAT_EQ(label.alpha(), 0.7f);
    EXPECT_FLOAT_EQ(hidden.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(disabled.alpha(), 0.5f);

    // The same value again starts no fade: an alpha set meanwhile stays.
    own.SetAlpha(0.3f);
    button.SetIsInteractive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(own.alpha(), 0.3f);

    button.SetIsInteractive(true);
    Frames(1);
    // Turning interactive again sets 1 and does not restore an earlier value: this alpha was 0.3
    // just before.
    EXPECT_FLOAT_EQ(own.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(child.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(label.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(hidden.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(disabled.alpha(), 0.5f);
}

TEST_F(TarnButtonTest, AButtonStartsInteractiveWithItsAlphaUntouched) {
    auto& image = Image("Button", {100, 100}, {200, 200});
    image.SetAlpha(0.4f);
    auto* button = image.sceneObject().Add<TarnButton>();
    // The button is interactive from the start, so this is no change and the image keeps its 0.4.
    button->SetIsInteractive(true);
    Frames(2);
    EXPECT_TRUE(button->IsInteractive());
    EXPECT_FLOAT_EQ(image.alpha(), 0.4f);
}

// ---- listeners ---------------------------------------------------------------------------------

class CountingListener : public Tarn::UI::TarnButtonListener {
public:
    int clicks = 0;

protected:
    void OnClick() override { ++clicks; }
};

}  // namespace

ENGINE_REGISTER(CountingListener, Tarn::UI::TarnButtonListener)

namespace {

TEST_F(TarnButtonTest, AListenerHearsClicksOnlyWhileEnabled) {
    auto& button = OnImage<TarnButton>();
    auto* listener = button.sceneObject().Add<CountingListener>();
    // The listener finds the button on its own object as soon as it is added, before a frame has
    // run.
    EXPECT_EQ(listener->Button(), &button);
    script().Click(kInside);
    Frames(3);
    EXPECT_EQ(listener->clicks, 1);

    listener->SetEnabled(false);
    script().Click(kInside);
    Frames(3);
    // Disabling unbinds the listener, so the second click leaves the count at 1.
    EXPECT_EQ(listener->clicks, 1);

    // Enabled again it is bound once, not twice.
    listener->SetEnabled(true);
    script().Click(kInside);
    Frames(3);
    EXPECT_EQ(listener->clicks, 2);

    // A button gone first leaves the listener's disable hook nothing to touch.
    DestroyNow(&button);
    // Only the button component was destroyed; its object and the listener live on. The frame lets
    // the destruction finish before the listener is used again.
    Frames(1);
    listener->SetEnabled(false);
    // The listener reports null for a destroyed button, not a stale pointer.
    EXPECT_EQ(listener->Button(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Exception) + log.Count(LogLevel::Error), 0);
}

TEST_F(TarnButtonTest, AListenerWithoutAButtonFailsOnceAndStaysInert) {
    auto& image = Image("Plain", {100, 100}, {200, 200});
    auto* listener = image.sceneObject().Add<CountingListener>();
    // The failure is raised while the listener is being added, so it is in the log before any
    // frame.
    EXPECT_EQ(log.Count(LogLevel::Exception, "Single NOT found Tarn.UI.TarnButton for Plain!"), 1);
    EXPECT_EQ(listener->Button(), nullptr);
    script().Click(kInside);
    Frames(3);
    EXPECT_EQ(listener->clicks, 0);
    listener->SetEnabled(false);
    DestroyNow(&image.sceneObject());
    Frames(1);
    // The total is still 1, so neither the click nor the disabling and destruction of the unbound
    // listener raised anything more.
    EXPECT_EQ(log.Count(LogLevel::Exception) + log.Count(LogLevel::Error), 1);
}

// ---- sprite buttons ----------------------------------------------------------------------------

TEST_F(TarnButtonTest, ASpriteButtonSinksItsFaceWhilePressed) {
    // The face and the text start 12 units above the background; pressing moves both down to its
    // position and hides the background, and releasing undoes this.
    auto& button = OnImage<Tarn::UI::SpriteButton>();
    auto& background = Element("Background", {0, 0}, {200, 190}, &button.transform());
    auto& face = Element("Face", {0, 12}, {200, 190}, &button.transform());
    auto& textRect = Element("Text", {0, 12}, {200, 190}, &button.transform());
    auto* text = textRect.sceneObject().Add<UiText>();
    button.foreground = &face;
    button.background = &background;
    button.text = text;
    // The references are authored before the button comes alive.
    button.SetEnabled(false);
    button.SetEnabled(true);
    // Enabling reads the layout: the release position equals the face's (0, 12) and the press
    // position the background's (0, 0). The text's rectangle is found from the text component, as
    // only the text was assigned.
    EXPECT_EQ(button.releasePosition, Vec3(0, 12, 0));
    EXPECT_EQ(button.pressPosition, Vec3(0, 0, 0));
    EXPECT_EQ(button.textRect.Get(), &textRect);

    script().Press(kInside);
    Frames(2);
    EXPECT_EQ(face.anchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(textRect.anchoredPosition(), Vec2(0, 0));
    EXPECT_FALSE(background.sceneObject().IsActiveSelf());

    script().Release(kInside);
    Frames(2);
    EXPECT_EQ(face.anchoredPosition(), Vec2(0, 12));
    EXPECT_EQ(textRect.anchoredPosition(), Vec2(0, 12));
    EXPECT_TRUE(background.sceneObject().IsActiveSelf());

    // Disabled, it no longer follows its own events.
    button.SetEnabled(false);
    // Raised directly, without the pointer, so that the check concerns only the button's
    // subscription to its own event. A handler still bound would move the face to (0, 0) and hide
    // the background.
    button.PointerDown.Raise();
    EXPECT_EQ(face.anchoredPosition(), Vec2(0, 12));
    EXPECT_TRUE(background.sceneObject().IsActiveSelf());
}

}  // namespace
