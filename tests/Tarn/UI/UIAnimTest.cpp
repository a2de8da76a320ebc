/*
 * Drives a TarnButton with scripted pointer input and checks how the size, colour and roundness
 * animations on the same object answer. A test adds an animation, sets its fields, queues a press,
 * release or move, and then runs frames of 1/60 s before it reads the scale, colour or corner
 * radii. Targets are read when the animation is created, so tests that need them set them while
 * the object is inactive and then activate it. The last group uses a counting animation to see
 * which button events are bound and how often.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Engine/Core/Register.h"
#include "Engine/UI/UiRoundedImage.h"
#include "Tarn/UI/ColorUIAnim.h"
#include "Tarn/UI/RoundnessUIAnim.h"
#include "Tarn/UI/SizeUIAnim.h"
#include "Tarn/UI/TarnButton.h"
#include "Tarn/UI/UiKitFixture.h"

using namespace Engine;
using Tarn::UI::ColorUIAnim;
using Tarn::UI::RoundnessUIAnim;
using Tarn::UI::SizeUIAnim;
using Tarn::UI::TarnButton;
using Tarn::UI::UIEvent;

namespace {

// Counts the animation steps the button's events start.
class CountingAnim : public Tarn::UI::UIAnim {
public:
    int positives = 0;
    int negatives = 0;

protected:
    // Replaces the animation step with a count, so this component changes nothing on screen. In
    // these tests a press or a pointer enter arrives here, and a release or an exit arrives in
    // Negative().
    void Positive() override { ++positives; }
    void Negative() override { ++negatives; }
};

// A size animation whose protected duration a test can set.
class TimedSize : public SizeUIAnim {
public:
    void SetDuration(float seconds) { duration = seconds; }
};

}  // namespace

// Registered with their direct bases: TimedSize goes under SizeUIAnim, not under UIAnim.
ENGINE_REGISTER(CountingAnim, Tarn::UI::UIAnim)
ENGINE_REGISTER(TimedSize, Tarn::UI::SizeUIAnim)

namespace {

// Compares channel by channel within 1e-4, because the colours come out of float tweens and sums
// such as 0.5 + 0.7. The text in `what` is printed with a failure to tell the pressed check from
// the released one.
void ExpectColor(Color actual, Color expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// The scripted pointer uses the fixture's kInside (200, 200), which lies within the button's
// square from (100, 100) to (300, 300). kOutside (600, 900) lies well clear of it.
class UIAnimTest : public TarnTests::UiKitTest {
protected:
    // A button object made inactive, so that animations added to it get their fields before
    // their creation, as authored content has them.
    UiImage& Inactive(const std::string& name = "Button") {
        auto& image = Image(name, {100, 100}, {200, 200}, nullptr, false);
        // The button goes on before any animation, because an animation that is enabled on an
        // object without a TarnButton logs an exception and binds nothing.
        image.sceneObject().Add<TarnButton>();
        return image;
    }
    // The object must carry a TarnButton; the pointer from Get is used without a check.
    TarnButton& ButtonOf(const Component& c) { return *c.Get<TarnButton>(); }
    float ScaleOf(const Component& c) { return c.transform().localScale().x; }
    // Queues the press on the input script. It takes effect in the frames run afterwards, so a
    // test has to call Frames before it looks at the result.
    void Press() { script().Press(kInside); }
    void Release() { script().Release(kInside); }
};

// ---- size ---------------------------------------------------------------------------------------

TEST_F(UIAnimTest, ADefaultSizeAnimationShrinksWhilePressed) {
    auto& size = *OnImage<TarnButton>().sceneObject().Add<SizeUIAnim>();
    Press();
    Frames(7);  // the press frame and 0.1 s
    EXPECT_LT(ScaleOf(size), 1);
    EXPECT_GT(ScaleOf(size), 0.9f);
    // Fourteen frames in all: the press frame and 13/60 = 0.217 s, past the end of the 0.2 s
    // tween. The scale must therefore be the end value itself and not one on the way.
    Frames(7);
    EXPECT_FLOAT_EQ(ScaleOf(size), 0.9f);
    const Vec3 scale = size.transform().localScale();
    EXPECT_FLOAT_EQ(scale.y, 0.9f);
    EXPECT_FLOAT_EQ(scale.z, 0.9f);
    Release();
    Frames(14);
    EXPECT_FLOAT_EQ(ScaleOf(size), 1);
}

// In relative mode both steps add to the scale they find. The press goes from 1 to 1 + 0.9 = 1.9,
// and the release adds the original 1 to that, giving 2.9 and not a return to 1.
TEST_F(UIAnimTest, ARelativeSizeAnimationAddsToTheStart) {
    auto& size = *OnImage<TarnButton>().sceneObject().Add<SizeUIAnim>();
    size._isRelative = true;
    Press();
    Frames(14);
    EXPECT_FLOAT_EQ(ScaleOf(size), 1.9f);
    Release();
    Frames(14);
    EXPECT_FLOAT_EQ(ScaleOf(size), 2.9f);
}

TEST_F(UIAnimTest, AnEarlyReleaseEndsAtTheReleasesValue) {
    auto& size = *OnImage<TarnButton>().sceneObject().Add<SizeUIAnim>();
    Press();
    Frames(7);
    Release();  // the press tween still runs for 0.1 s; the release tween writes after it
    Frames(7);
    // About 0.2 s after the press its own tween would have brought the scale to 0.9. A larger
    // value shows that the release tween, already under way, has the last word in the frame.
    EXPECT_GT(ScaleOf(size), 0.9f);
    Frames(14);
    EXPECT_FLOAT_EQ(ScaleOf(size), 1);
}

TEST_F(UIAnimTest, ANegativeDurationActsAsZero) {
    auto& size = *OnImage<TarnButton>().sceneObject().Add<TimedSize>();
    // With the default duration the scale would still be close to 1 after two frames. Reaching 0.9
    // that soon means the negative duration was taken as no duration at all.
    size.SetDuration(-1);
    Press();
    Frames(2);
    EXPECT_FLOAT_EQ(ScaleOf(size), 0.9f);
}

// ---- colour -------------------------------------------------------------------------------------

struct ColorCase {
    const char* name;
    bool alphaOnly, relative;
    Color pressed;  // from (0.2, 0.4, 0.6, 0.5) with the default `to` of (0, 0, 0, 0.7)
};

class ColorUIAnimTest : public UIAnimTest, public ::testing::WithParamInterface<ColorCase> {};

// The colour is set before activation, so it is the original that the animation keeps. The release
// goes back to that kept colour in relative mode too, unlike the relative size animation, which
// adds again.
TEST_P(ColorUIAnimTest, APressTintsAndAReleaseRestores) {
    const ColorCase& c = GetParam();
    UiImage& image = Inactive();
    image.SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    auto* anim = image.sceneObject().Add<ColorUIAnim>();
    anim->isAlphaOnly = c.alphaOnly;
    anim->isRelative = c.relative;
    anim->targetGraphics = {&image};
    image.sceneObject().SetActive(true);
    Press();
    Frames(14);
    ExpectColor(image.color(), c.pressed, "pressed");
    Release();
    Frames(14);
    ExpectColor(image.color(), {0.2f, 0.4f, 0.6f, 0.5f}, "released");
}

// The four rows pair both flags. Absolute mode ends at the default target, or takes just its alpha
// of 0.7 when isAlphaOnly is set. Relative mode adds: 0.5 + 0.7 = 1.2 for alpha, while red, green
// and blue gain 0 and stay, so its two rows expect the same colour.
INSTANTIATE_TEST_SUITE_P(Table, ColorUIAnimTest,
                         ::testing::Values(ColorCase{"Colour", false, false, {0, 0, 0, 0.7f}},
                                           ColorCase{"AlphaOnly", true, false, {0.2f, 0.4f, 0.6f, 0.7f}},
                                           // Relative colours may pass 1; drawing clamps them.
                                           ColorCase{"Relative", false, true, {0.2f, 0.4f, 0.6f, 1.2f}},
                                           ColorCase{"RelativeAlphaOnly", true, true, {0.2f, 0.4f, 0.6f, 1.2f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIAnimTest, EachGraphicReturnsToItsOwnColourAndEmptyTargetsAreSkipped) {
    UiImage& image = Inactive();
    const Color firstColor{1, 0, 0, 1}, lastColor{0, 0.5f, 1, 0.8f};
    image.SetColor(firstColor);
    auto& gone = Image("Gone", {0, 0}, {10, 10}, &image.transform());
    auto& last = Image("Last", {0, 0}, {10, 10}, &image.transform());
    last.SetColor(lastColor);
    auto* anim = image.sceneObject().Add<ColorUIAnim>();
    anim->targetGraphics = {&image, nullptr, &gone, &last};
    image.sceneObject().SetActive(true);
    // The null target keeps its place in originalColors, so the two lists match by index: entry 3
    // belongs to `last`, the fourth target. Dropping empty entries would give a graphic its
    // neighbour's colour on release.
    ASSERT_EQ(anim->originalColors.size(), 4u);
    ExpectColor(anim->originalColors[3], lastColor);
    // The target list still has an entry for this graphic, so the press and release must both pass
    // over it and go on to `last`.
    DestroyNow(&gone.sceneObject());  // destroyed between creation and the press

    Press();
    Frames(14);
    ExpectColor(image.color(), {0, 0, 0, 0.7f});
    ExpectColor(last.color(), {0, 0, 0, 0.7f});
    Release();
    Frames(14);
    ExpectColor(image.color(), firstColor);
    ExpectColor(last.color(), lastColor);
    // Neither the null entry nor the destroyed one may leave an error or exception in the log.
    EXPECT_EQ(log.Count(LogLevel::Exception) + log.Count(LogLevel::Error), 0);
}

// ---- roundness ----------------------------------------------------------------------------------

TEST_F(UIAnimTest, RoundnessSetsAllFourCornersAndReturnsToTheFirstOriginal) {
    // Four different radii show which corner the release uses. The press brings all corners to the
    // default 12, and the release brings all four to 4, the first original radius, so 6, 8 and 10
    // do not come back.
    UiImage& button = Inactive();
    auto& frame = Element("Frame", {0, 0}, {200, 200}, &button.transform());
    auto* rounded = frame.sceneObject().Add<UiRoundedImage>();
    rounded->SetCornerRadii({4, 6, 8, 10});
    auto* anim = button.sceneObject().Add<RoundnessUIAnim>();
    // The leading null shows that the original radii come from the first target that is set, not
    // from the first entry.
    anim->targets = {nullptr, rounded};
    button.sceneObject().SetActive(true);
    EXPECT_EQ(anim->originalRadius, (std::array<float, 4>{4, 6, 8, 10}));

    Press();
    Frames(7);
    const auto mid = rounded->cornerRadii();
    EXPECT_GT(mid[0], 4);
    EXPECT_LT(mid[0], 12);
    // Even halfway the corners are equal: the tween runs one number from the first radius, 4,
    // towards 12 and writes it to all four.
    EXPECT_EQ(mid, (std::array<float, 4>{mid[0], mid[0], mid[0], mid[0]}));
    Frames(7);
    EXPECT_EQ(rounded->cornerRadii(), (std::array<float, 4>{12, 12, 12, 12}));
    Release();
    Frames(14);
    EXPECT_EQ(rounded->cornerRadii(), (std::array<float, 4>{4, 4, 4, 4}));
}

// The failure at creation is logged and not thrown, so the test goes on. The count is still 1
// after a press and a release, which shows that the later events do not raise a second error.
TEST_F(UIAnimTest, RoundnessWithoutTargetsFailsAtCreationAndAnimatesNothing) {
    UiImage& button = Inactive();
    button.sceneObject().Add<RoundnessUIAnim>();
    button.sceneObject().SetActive(true);
    EXPECT_EQ(log.Count(LogLevel::Exception, "has no target image"), 1);
    Press();
    Frames(3);
    Release();
    Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Exception) + log.Count(LogLevel::Error), 1);
}

// ---- binding ------------------------------------------------------------------------------------

TEST_F(UIAnimTest, HoverAnimationsFollowEnterAndExit) {
    UiImage& button = Inactive();
    auto* size = button.sceneObject().Add<SizeUIAnim>();
    size->eventType = UIEvent::Hover;
    auto* counter = button.sceneObject().Add<CountingAnim>();
    counter->eventType = UIEvent::Hover;
    button.sceneObject().SetActive(true);

    // The pointer is first put outside and given a frame there, so that the move inside is a real
    // enter event for the button.
    script().MoveTo(kOutside).Wait().MoveTo(kInside);
    Frames(16);
    EXPECT_FLOAT_EQ(ScaleOf(*size), 0.9f);
    EXPECT_EQ(counter->positives, 1);
    EXPECT_EQ(counter->negatives, 0);
    // A press and release while over the button are not hover events.
    Press();
    Frames(2);
    Release();
    // The counts read at the end also cover this press and release: had either reached the hover
    // animations, positives or negatives would be above 1.
    Frames(16);
    EXPECT_FLOAT_EQ(ScaleOf(*size), 0.9f);
    script().MoveTo(kOutside);
    Frames(16);
    EXPECT_FLOAT_EQ(ScaleOf(*size), 1);
    EXPECT_EQ(counter->positives, 1);
    EXPECT_EQ(counter->negatives, 1);
}

TEST_F(UIAnimTest, ANonInteractiveButtonPlaysNoAnimation) {
    UiImage& button = Inactive();
    button.SetColor({0.2f, 0.4f, 0.6f, 1});
    auto& frame = Element("Frame", {0, 0}, {200, 200}, &button.transform());
    auto* rounded = frame.sceneObject().Add<UiRoundedImage>();
    rounded->SetAllCornerRadii(3);
    button.sceneObject().Add<ColorUIAnim>()->targetGraphics = {&button};
    button.sceneObject().Add<RoundnessUIAnim>()->targets = {rounded};
    auto* size = button.sceneObject().Add<SizeUIAnim>();
    button.sceneObject().SetActive(true);
    ButtonOf(*size).SetIsInteractive(false);
    Frames(1);
    // Read after a frame because switching the button off changes its image's colour by itself.
    // The later comparison is with this dimmed colour, not with the one set at the start.
    const Color dimmed = button.color();

    Press();
    Frames(14);
    ExpectColor(button.color(), dimmed);
    EXPECT_EQ(rounded->cornerRadii(), (std::array<float, 4>{3, 3, 3, 3}));
    EXPECT_FLOAT_EQ(ScaleOf(*size), 1);
}

// A disable and enable adds a second binding beside the first. The first click counts 1; the
// second click reaches both bindings and adds 2, so each counter ends at 1 + 2 = 3.
TEST_F(UIAnimTest, EachEnableBindsTheAnimationOnceMore) {
    auto& counter = *OnImage<TarnButton>().sceneObject().Add<CountingAnim>();
    script().Click(kInside);
    Frames(3);
    EXPECT_EQ(counter.positives, 1);
    EXPECT_EQ(counter.negatives, 1);

    counter.SetEnabled(false);
    counter.SetEnabled(true);
    script().Click(kInside);
    Frames(3);
    EXPECT_EQ(counter.positives, 3);
    EXPECT_EQ(counter.negatives, 3);
}

TEST_F(UIAnimTest, WithoutAButtonTheEnableFails) {
    // The image is active, so adding the animation enables it at once and the exception is already
    // in the log on the next line.
    auto& image = Image("Plain", {100, 100}, {200, 200});
    auto* counter = image.sceneObject().Add<CountingAnim>();
    EXPECT_EQ(log.Count(LogLevel::Exception, "needs a Tarn.UI.TarnButton"), 1);
    // A button added later does not help: nothing was bound.
    image.sceneObject().Add<TarnButton>();
    script().Click(kInside);
    Frames(3);
    EXPECT_EQ(counter->positives, 0);
}

}  // namespace
