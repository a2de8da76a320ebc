/*
 * Pins down the arithmetic of the UI layout with exact numbers: canvas scaling, anchors and
 * pivots, world-space canvases, slider fills, group alpha and the safe area. Most tests build
 * elements under the fixture's canvas on a 720 by 1280 screen, with y counted upwards, and read
 * back their screen rectangles or world corners. Changes to an element can be read at once, while
 * elements are read after a change of screen size only once Frames has run. Expected values in
 * pixels are canvas units multiplied by the canvas scale.
 */
#include <gtest/gtest.h>

#include "Engine/UI/Screen.h"
#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiScreenAnchors.h"
#include "Engine/UI/UiSlider.h"
#include "UiFixture.h"

using namespace Engine;
using TestSupport::ExpectNear;

namespace {

class LayoutTest : public TestSupport::UiTest {};

TEST_F(LayoutTest, OverlayCanvasScalesToTheScreenAndWorksInScreenPixels) {
    struct Case {
        int width, height;
        float match, scale;
    };
    // Match 0 takes the scale from the width (1440 / 720 = 2) and match 1 from the height (1280 /
    // 1280 = 1). In the last case the ratios are 2 and 0.5, and halfway gives 1, their geometric
    // mean; a plain average would give 1.25.
    const Case cases[] = {
        {720, 1280, 0, 1}, {1440, 2560, 0, 2}, {1440, 1280, 0, 2}, {1440, 1280, 1, 1}, {1440, 640, 0.5f, 1},
    };
    // Anchored to the upper-right corner, 10 px in from the right and 20 down from the top.
    auto& o = Make("Badge", &canvas->transform());
    auto* badge = o.Add<UiRect>();
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    badge->SetSizeDelta({100, 50});
    badge->SetAnchoredPosition({-10, -20});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        Frames(1);
        EXPECT_NEAR(canvas->scale(), c.scale, 1e-5f);
        Rect r = badge->ScreenRect();
        // At 1440x2560 the scale is 2, so the corner lies at 1440 - 20 = 1420 and 2560 - 40 =
        // 2520.
        ExpectNear(r.max(), {c.width - 10 * c.scale, c.height - 20 * c.scale}, 1e-2f);
        ExpectNear(r.size(), Vec2{100, 50} * c.scale, 1e-2f);
        ExpectNear(badge->anchoredPosition(), {-10, -20});
    }
}

TEST_F(LayoutTest, ConstantPixelSizeUsesTheScaleFactor) {
    canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    canvas->SetScaleFactor(3);
    UiRect& r = Element("Box", {10, 10}, {20, 20});
    ExpectNear(r.ScreenRect().min(), {30, 30});
    // The canvas measures itself in its own units, so a larger factor makes it smaller: 720 / 3 =
    // 240.
    ExpectNear(canvas->size(), {240, 1280.0f / 3});
}

TEST_F(LayoutTest, WorldPositionOfAnElementIsItsScreenPoint) {
    // What flying icons rely on: put an element at a screen point, read another's, fly there.
    UiRect& icon = Element("Icon", {0, 0}, {40, 40});
    // The position of an element is its pivot point, so a centred pivot makes positions and
    // rectangle centres agree.
    icon.SetPivot({0.5f, 0.5f});
    UiRect& target = Element("Target", {600, 1100}, {80, 80});
    target.SetPivot({0.5f, 0.5f});
    ExpectNear(target.transform().position().XY(), {600, 1100});

    Screen::SetSize(1440, 2560);
    Frames(1);
    ExpectNear(target.transform().position().XY(), {1200, 2200}, 1e-2f);
    // The transform takes screen pixels whatever the scale: the centre lands on 300, 400, although
    // the 40-unit icon is drawn 80 pixels wide.
    icon.transform().SetPosition({300, 400, 0});
    ExpectNear(icon.ScreenRect().center(), {300, 400}, 1e-2f);
    ExpectNear(icon.ScreenRect().size(), {80, 80}, 1e-2f);
    icon.transform().SetPosition(target.transform().position());
    ExpectNear(icon.ScreenRect().center(), target.ScreenRect().center(), 1e-2f);
    // The move shows as the anchored position and survives the next layout pass.
    ExpectNear(icon.anchoredPosition(), {600, 1100}, 1e-2f);
    Frames(2);
    ExpectNear(icon.transform().position().XY(), {1200, 2200}, 1e-2f);
}

TEST_F(LayoutTest, ResizeKeepsAnchoredPositionsAndStretchesSpans) {
    UiRect& bar = Element("Bar", {0, 0}, {0, 100});
    bar.SetAnchors({0, 1}, {1, 1});  // a full-width strip along the top
    bar.SetPivot({0.5f, 1});
    bar.SetAnchoredPosition({0, -5});
    UiRect& dot = Element("Dot", {10, 10}, {10, 10}, &bar.transform());
    // A constant scale of 1 keeps pixels and canvas units equal through the resize.
    canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    // The strip hangs 5 below the top and is 100 high, so its lower edge is at 1280 - 105 = 1175.
    ExpectNear(bar.ScreenRect().min(), {0, 1280 - 105});
    ExpectNear(dot.ScreenRect().min(), {10, 1280 - 105 + 10});

    // A moved child keeps its move relative to its anchors through the resize.
    dot.transform().Move({5, 0, 0}, Space::World);
    Screen::SetSize(1000, 2000);
    Frames(1);
    ExpectNear(bar.size(), {1000, 100});
    ExpectNear(bar.ScreenRect().min(), {0, 2000 - 105});
    // The 5 pixels moved are added to the original offset of 10, and the lower edge follows the
    // strip: 2000 - 105 + 10 = 1905.
    ExpectNear(dot.ScreenRect().min(), {15, 2000 - 105 + 10});
    ExpectNear(dot.anchoredPosition(), {15, 10});
}

TEST_F(LayoutTest, SizeAndAnchorsGiveTheRectangle) {
    UiRect& parent = Element("Parent", {100, 100}, {200, 100});
    auto& o = Make("Child", &parent.transform());
    auto* child = o.Add<UiRect>();
    child->SetAnchors({0.25f, 0}, {0.75f, 1});
    child->SetSizeDelta({-20, 10});
    child->SetPivot({0, 0});
    // The anchors span half of the parent's width and its full height, 100 by 100, and the size
    // delta is added to that: 100 - 20 = 80 and 100 + 10 = 110.
    ExpectNear(child->size(), {80, 110});
    ExpectNear(child->ScreenRect().min(), {150, 100});
    child->SetSize({50, 50});
    // SetSize works backwards to the delta: 50 - 100 = -50 on both axes.
    ExpectNear(child->sizeDelta(), {-50, -50});
    auto corners = child->WorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right.
    ExpectNear(corners[0].XY(), {150, 100});
    ExpectNear(corners[2].XY(), {200, 150});
}

TEST_F(LayoutTest, AWorldSpaceBarFollowsItsUnit) {
    Camera& cam = MainCamera({0, 0, -10});
    auto& unit = Make("Unit");
    auto& barRoot = Make("HealthBar", &unit.transform());
    auto* barCanvas = barRoot.Add<Canvas>();
    barCanvas->SetMode(CanvasMode::WorldSpace);
    barRoot.transform().SetLocalPosition({0, 2, 0});
    // At this scale the 100 by 10 bar measures 1 by 0.1 in the world, hence the offsets of 0.5 and
    // 0.05 around its height of 2 in the checks below.
    barRoot.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    barCanvas->rect()->SetSizeDelta({100, 10});
    UiImage& fill = Image("Fill", {0, 0}, {100, 10}, &barRoot.transform());
    fill.rect()->SetAnchors({0, 0}, {1, 1});
    fill.rect()->SetSizeDelta({0, 0});
    fill.rect()->SetPivot({0.5f, 0.5f});
    fill.rect()->SetAnchoredPosition({0, 0});

    // The last position also changes the depth, so the bar has to follow on all three axes.
    for (Vec3 at : {Vec3{0, 0, 0}, Vec3{5, 0, 0}, Vec3{-3, 1, 4}}) {
        unit.transform().SetPosition(at);
        Frames(1);
        auto corners = fill.rect()->WorldCorners();
        ExpectNear(corners[0], at + Vec3{-0.5f, 1.95f, 0});
        ExpectNear(corners[2], at + Vec3{0.5f, 2.05f, 0});
        ExpectNear(barRoot.transform().position(), at + Vec3{0, 2, 0});
        Vec2 onScreen = cam.WorldToScreen(at + Vec3{0, 2, 0}).XY();
        ExpectNear(fill.rect()->ScreenRect().center(), onScreen, 0.05f);
    }
}

TEST_F(LayoutTest, SliderFillFollowsTheValueWithinItsRange) {
    UiRect& area = Element("Slider", {0, 0}, {200, 20});
    UiRect& fill = Element("Fill", {0, 0}, {0, 0}, &area.transform());
    auto* slider = area.sceneObject().Add<UiSlider>();
    slider->SetFillRect(&fill);
    std::vector<float> changes;
    slider->Changed.Add(static_cast<const void*>(this), [&](float v) { changes.push_back(v); });
    slider->SetMaxValue(100);
    slider->SetValue(25);
    // 25 of 100 fills a quarter of the 200 wide area, which is 50.
    ExpectNear(fill.ScreenRect().size(), {50, 20});
    // Value first, then maximum: the value is clamped by the old maximum and stays.
    slider->SetValue(150);
    slider->SetMaxValue(200);
    EXPECT_EQ(slider->value(), 100);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    ExpectNear(fill.ScreenRect().size(), {100, 20});
    slider->SetValue(100);  // unchanged: no event
    // Lowering the maximum below the value pulls the value down to 50 and raises the event; the
    // earlier changes of the maximum left the value alone and raised none.
    slider->SetMaxValue(50);
    EXPECT_EQ(slider->value(), 50);
    EXPECT_EQ(changes, (std::vector<float>{25, 100, 50}));

    slider->SetDirection(SliderDirection::RightToLeft);
    slider->SetValue(10);
    // 10 of 50 is a fifth, 40 wide, and filling from the right puts its left edge at 200 - 40 =
    // 160.
    ExpectNear(fill.ScreenRect().min(), {160, 0});

    auto* image = fill.sceneObject().Add<UiImage>();
    // With a filled image the slider sets the fill amount, 40 / 50 = 0.8, and the rectangle covers
    // the whole area instead of shrinking.
    image->SetImageType(ImageType::Filled);
    slider->SetValue(40);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.8f);
    ExpectNear(fill.ScreenRect().size(), {200, 20});
}

TEST_F(LayoutTest, GroupsMultiplyTheirAlphasUpToOneThatIgnoresParents) {
    auto* outer = canvas->sceneObject().Add<UiGroup>();
    outer->SetAlpha(0.5f);
    UiRect& panel = Element("Panel", {0, 0}, {100, 100});
    auto* inner = panel.sceneObject().Add<UiGroup>();
    inner->SetAlpha(0.5f);
    UiImage& image = Image("Image", {0, 0}, {10, 10}, &panel.transform());
    image.SetColor({1, 1, 1, 0.8f});
    // Both groups count: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.2f);
    inner->SetIgnoreParentGroups(true);
    // The outer group is now cut off, leaving 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.4f);
    inner->SetEnabled(false);
    // The same number comes about differently here: a disabled group neither multiplies nor stops
    // the search, so the outer 0.5 applies again.
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.4f);
    outer->SetAlpha(2);  // kept within [0, 1]
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.8f);
    outer->SetInteractable(false);
    // The inner group is still disabled, so the outer one decides.
    EXPECT_FALSE(UiGroup::InteractableAt(image.sceneObject()));
}

TEST_F(LayoutTest, SafeAreaFollowsTheScreenUntilSet) {
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 720, 1280));
    Screen::SetSize(1080, 2340);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 2340));
    Screen::SetSafeArea({0, 60, 1080, 2200});
    EXPECT_LT(Screen::SafeArea().height, float(Screen::Height()));
    Screen::ResetSafeArea();
    EXPECT_EQ(Screen::SafeArea().height, 2340);
}

// Screen anchors: the authored anchors count in the safe area, and a wide screen takes the
// second placement; both follow a change of the screen in the next frame.
TEST_F(LayoutTest, ScreenAnchorsKeepToTheSafeAreaAndSwitchOnWideScreens) {
    auto& o = Make("Badge", &canvas->transform());
    auto* badge = o.Add<UiRect>();
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    badge->SetSizeDelta({100, 50});
    badge->SetAnchoredPosition({-10, -20});
    auto* anchors = o.Add<UiScreenAnchors>();
    anchors->landscape = true;
    anchors->landscapeAnchorMin = anchors->landscapeAnchorMax = {1, 0.5f};
    anchors->landscapePivot = {1, 0.5f};
    anchors->landscapePosition = {-30, 0};
    anchors->landscapeSizeDelta = {200, 80};
    struct Case {
        int width, height;
        Rect safe;      // empty: the whole screen
        Vec2 corner;    // the upper-right corner the badge must have, in pixels
        Vec2 size;
    };
    // With the notch the safe area ends at 40 + 1160 = 1200, and 20 below that is 1180. In the
    // wide cases the pivot sits halfway up, so the top is 360 + 80 / 2 = 400; with cut-outs the
    // right edge is 60 + 1160 - 30 = 1190.
    const Case cases[] = {
        {720, 1280, {}, {710, 1260}, {100, 50}},
        {720, 1280, {0, 40, 720, 1160}, {710, 1180}, {100, 50}},  // a notch on top, a bar at the bottom
        {1280, 720, {}, {1250, 400}, {200, 80}},                  // wide: right edge, halfway up
        {1280, 720, {60, 0, 1160, 720}, {1190, 400}, {200, 80}},  // wide with cut-outs at both sides
    };
    // Halfway matching gives scale 1 both at 720x1280 and at 1280x720, so the table can hold
    // pixels and canvas units as the same numbers.
    canvas->SetMatchWidthOrHeight(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.safe.width > 0 ? " with a safe area" : ""));
        Screen::SetSize(c.width, c.height);
        if (c.safe.width > 0) Screen::SetSafeArea(c.safe);
        else Screen::ResetSafeArea();
        Frames(1);
        ASSERT_NEAR(canvas->scale(), 1, 1e-5f);
        EXPECT_EQ(anchors->UsesLandscape(), c.width > c.height);
        const Rect r = badge->ScreenRect();
        ExpectNear(r.max(), c.corner, 1e-2f);
        ExpectNear(r.size(), c.size, 1e-2f);
    }
}

}  // namespace
