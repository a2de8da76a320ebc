/*
 * Reads UI and camera trees from JSON text and checks that the live copies have the layout and
 * values the text asks for. ReadTree() builds a template in a scene of its own, Instantiate()
 * makes the copy under test, and where layout or input matters a few frames run before the checks.
 * One test also runs the content checker over a temporary directory. Expected positions are worked
 * out from the screen size, the canvas scale and the anchors.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Engine/Input/InputScript.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/UiButton.h"
#include "Engine/UI/UiRoundedImage.h"
#include "Engine/UI/UiSlider.h"
#include "Engine/UI/UiText.h"
#include "Engine/UI/UiTexture.h"
#include "Support/TempDir.h"
#include "UiFixture.h"

using namespace Engine;
using TestSupport::ExpectNear;

namespace UiContentFixture {

// Stands in a named namespace because content refers to it as "UiContentFixture.Counter".
class Counter : public Component {
public:
    int count = 0;
    void Count() { ++count; }
    // The reflected name is what the "method" entry of a button's onClick is matched against, so
    // it must agree with the text in kHud.
    static void Reflect(TypeBuilder<Counter>& t) { t.Method("Count", &Counter::Count); }
};
ENGINE_REGISTER(Counter, Component)

}  // namespace UiContentFixture

namespace {

using UiContentFixture::Counter;

// A HUD as content writes it: anchors and anchored positions only, transforms left alone.
constexpr const char* kHud = R"({"name": "Hud", "components": [
    {"$type": "Canvas", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0},
    {"$type": "UiContentFixture.Counter"}],
  "children": [
    {"name": "Buy", "components": [
        {"$type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
         "anchoredPosition": [0, 40], "sizeDelta": [200, 80]},
        {"$type": "UiRoundedImage", "sprite": "button", "color": [1, 0.5, 0, 1], "cornerRadii": [12, 12, 4, 4]},
        {"$type": "UiButton", "transition": "ColorTint",
         "onClick": {"calls": [{"target": ".:Counter", "method": "Count"}]}}],
     "children": [
        {"name": "Label", "components": [
            {"$type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"$type": "UiText", "text": "58", "fontSize": 30, "alignment": "MiddleCenter", "raycastTarget": false}]}]},
    {"name": "Bar", "components": [
        {"$type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-40, 20],
         "anchoredPosition": [0, -10]},
        {"$type": "UiSlider", "maxValue": 10, "value": 4, "fillRect": "Bar/Fill:UiRect", "interactable": false}],
     "children": [{"name": "Fill", "components": [{"$type": "UiRect"},
                                                   {"$type": "UiImage", "imageType": "Filled", "fillAmount": 1}]}]},
    {"name": "Picture", "components": [
        {"$type": "UiRect", "anchoredPosition": [0, 0], "sizeDelta": [64, 64]},
        {"$type": "UiTexture", "uvRect": {"x": 0.5, "y": 0, "width": 0.5, "height": 1}}]}
  ]})";

class UiContentTest : public TestSupport::UiTest {};

TEST_F(UiContentTest, AHudFromContentIsLaidOutAndClickable) {
    Scene aside("Aside", false);
    SceneObject& tree = ContentLoader::ReadTree(kHud, "Hud.json", aside);
    // The reference width is 720 and the canvas matches width, so a 1440 px wide screen gives
    // scale 2 and every size in the HUD doubles in pixels.
    Screen::SetSize(1440, 2560);
    SceneObject& hud = Instantiate(tree);
    Frames(1);

    auto* buy = hud.transform().Find("Buy")->sceneObject().Get<UiRect>();
    // Anchored to the middle of the bottom edge: the left side is 720 less half of the 400 px
    // width, and the bottom is 40 units, or 80 px, up.
    ExpectNear(buy->ScreenRect().min(), {720 - 200, 80}, 1e-2f);
    ExpectNear(buy->ScreenRect().size(), {400, 160}, 1e-2f);
    auto* rounded = buy->sceneObject().Get<UiRoundedImage>();
    EXPECT_EQ(rounded->cornerRadius(2), 4);
    EXPECT_EQ(rounded->color(), (Color{1, 0.5f, 0, 1}));
    auto* label = hud.transform().Find("Buy/Label")->sceneObject().Get<UiText>();
    EXPECT_EQ(label->text(), "58");
    EXPECT_EQ(label->alignment(), TextAlignment::MiddleCenter);
    // The label's anchors span its parent with no size delta, so it is as large as the button.
    ExpectNear(label->rect()->ScreenRect().size(), {400, 160}, 1e-2f);

    auto* bar = hud.transform().Find("Bar")->sceneObject().Get<UiSlider>();
    EXPECT_EQ(bar->value(), 4);
    auto* fill = hud.transform().Find("Bar/Fill")->sceneObject().Get<UiImage>();
    // The text says fillAmount 1, but the slider drives its fill image, and 4 of 10 gives 0.4.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);
    // The size delta of -40 takes 20 units, or 40 px, off each side, and the anchored position
    // lowers the top by 10 units, or 20 px.
    ExpectNear(bar->Get<UiRect>()->ScreenRect().max(), {1440 - 40, 2560 - 20}, 1e-2f);
    auto* picture = hud.transform().Find("Picture")->sceneObject().Get<UiTexture>();
    EXPECT_EQ(picture->uvRect(), Rect(0.5f, 0, 0.5f, 1));

    // A click on the label (not a target) reaches the button, whose authored call counts.
    InputScript::Get().Click({720, 150});
    Frames(3);
    // The target ".:Counter" must lead to the component on the copy's own root, since that is the
    // one counted here.
    EXPECT_EQ(hud.Get<Counter>()->count, 1);
}

// Content writes the scale as it is (code goes through the refusing setter): the checker names a
// canvas whose scale is not above 0, and one loaded anyway lays out at scale 1, not divided by 0.
TEST_F(UiContentTest, ACanvasScaleOfZeroOrLessIsRefusedAndLaysOutAtOne) {
    // The checker works on a directory, so the canvases have to be written to a real file.
    TestSupport::TempDir dir;
    dir.Write("Templates/Canvases.json", R"({"name": "Canvases", "children": [
      {"name": "Zero", "components": [{"$type": "Canvas", "scaleMode": "ConstantPixelSize", "scaleFactor": 0}]},
      {"name": "Negative", "components": [{"$type": "Canvas", "scaleMode": "ConstantPixelSize", "scaleFactor": -2}]},
      {"name": "Fine", "components": [{"$type": "Canvas", "scaleMode": "ConstantPixelSize", "scaleFactor": 2}]}]})");
    std::vector<std::string> refused;
    for (const std::string& p : ContentLoader::Check(dir.str()))
        if (p.find("scaleFactor") != std::string::npos) refused.push_back(p);
    // Two messages for three canvases: the one with scale 2 must not be reported. The loop below
    // then requires each message to name both the canvas and its file, so that an author can find
    // it.
    ASSERT_EQ(refused.size(), 2u) << ::testing::PrintToString(refused);
    for (const char* name : {"Zero", "Negative"})
        EXPECT_TRUE(std::any_of(refused.begin(), refused.end(), [&](const std::string& p) {
            return p.find(name) != std::string::npos && p.find("Canvases.json") != std::string::npos;
        })) << name;

    Scene aside("Aside", false);
    // Reading the same kind of canvas directly shows that a refused scale does not stop the
    // content from loading.
    SceneObject& tree = ContentLoader::ReadTree(R"({"name": "Zero", "components": [
        {"$type": "Canvas", "scaleMode": "ConstantPixelSize", "scaleFactor": 0}]})",
                                                "Zero.json", aside);
    SceneObject& zero = Instantiate(tree);
    Frames(1);
    EXPECT_FLOAT_EQ(zero.Get<Canvas>()->scale(), 1.0f);
}

TEST_F(UiContentTest, InstancesPlacedAtAScreenPointStayThere) {
    Scene aside("Aside", false);
    SceneObject& coin = ContentLoader::ReadTree(R"({"name": "Coin", "components": [
        {"$type": "UiRect", "anchoredPosition": [100, 100], "sizeDelta": [32, 32]}, {"$type": "UiImage"}]})",
                                                "Coin.json", aside);
    // Laid out by its anchored position when nothing placed it...
    SceneObject& laidOut = Instantiate(coin, &canvas->transform());
    // The screen is 720 by 1280 with its centre at (360, 640), and the anchored position adds 100
    // to each.
    ExpectNear(laidOut.transform().position().XY(), {460, 740});
    // ...and kept where it was put otherwise, also when it comes alive later (a pool).
    SceneObject& placed = Instantiate(coin, Vec3{200, 300, 0}, Quat::Identity(), &canvas->transform());
    ExpectNear(placed.transform().position().XY(), {200, 300});
    // The anchored position is worked back from the given place: 200 - 360 = -160 and 300 - 640 =
    // -340.
    ExpectNear(placed.Get<UiRect>()->anchoredPosition(), {-160, -340});
    placed.transform().SetPosition({50, 60, 0});
    // No position is passed this time. The source was moved by its transform, and the copy has to
    // take that place over.
    SceneObject& copy = Instantiate(placed, &canvas->transform());
    ExpectNear(copy.transform().position().XY(), {50, 60});
    // Further frames run the layout again, which must not pull the copy back to another place.
    Frames(2);
    ExpectNear(copy.transform().position().XY(), {50, 60});
}

TEST_F(UiContentTest, CamerasReadTheirRecordsAndEnums) {
    Scene aside("Aside", false);
    // Enum values are written by name, and "body" and "noise" are nested records that set only
    // some fields.
    SceneObject& rig = ContentLoader::ReadTree(R"({"name": "Rig", "components": [
        {"$type": "Camera", "main": true, "projection": "Orthographic", "orthographicSize": 7,
         "depthTextureMode": "Depth"},
        {"$type": "VirtualCamera", "priority": 20, "body": {"cameraDistance": 35},
         "noise": {"amplitudeGain": 0.5, "frequencyGain": 2}}]})",
                                               "Rig.json", aside);
    SceneObject& live = Instantiate(rig);
    auto* cam = live.Get<Camera>();
    // The live copy has to be the main camera, not the template it was made from. No frame has run
    // yet, so these values must be there as soon as Instantiate() returns.
    EXPECT_EQ(Camera::Main(), cam);
    EXPECT_TRUE(cam->orthographic());
    EXPECT_EQ(cam->orthographicSize(), 7);
    EXPECT_EQ(cam->depthTextureMode(), DepthTextureMode::Depth);
    auto* v = live.Get<VirtualCamera>();
    EXPECT_EQ(v->priority(), 20);
    EXPECT_EQ(v->body().cameraDistance, 35);
    EXPECT_EQ(v->noise().frequencyGain, 2);
}

}  // namespace
