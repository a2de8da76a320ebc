/*
 * Checks the UI kit as authored JSON uses it, from reading to behaviour. One test reads a screen
 * into a scene of its own, instantiates it under the canvas, and then drives the instance with the
 * pointer to see its click call, hover shrink, press tint and label work together. The other
 * writes a small content folder to disk and runs the content checker over it, expecting a label
 * field that points to a non-text component to be the one problem reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Engine/UI/UiText.h"
#include "Support/TempDir.h"
#include "Tarn/UI/ColorUIAnim.h"
#include "Tarn/UI/LevelLabel.h"
#include "Tarn/UI/SizeUIAnim.h"
#include "Tarn/UI/TarnButton.h"
#include "Tarn/UI/UiKitFixture.h"

using namespace Engine;

namespace UiKitContentFixture {

// A stand-alone target for the authored click. It lives in a named namespace because the JSON
// refers to it by its full type name, UiKitContentFixture.Counter.
class Counter : public Component {
public:
    int count = 0;
    void Count() { ++count; }
    // Makes Count callable by name. The authored click holds just the string "Count", so this name
    // and the one in kScreen must stay the same.
    static void Reflect(TypeBuilder<Counter>& t) { t.Method("Count", &Counter::Count); }
};

}  // namespace UiKitContentFixture

ENGINE_REGISTER(UiKitContentFixture::Counter, Component)

namespace {

using UiKitContentFixture::Counter;

// A start screen as content writes it: a play button with an authored click, a hover shrink and
// a press tint, and a level label.
constexpr const char* kScreen = R"({"name": "Start", "components": [
    {"$type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"$type": "UiKitContentFixture.Counter"}],
  "children": [
    {"name": "Play", "components": [
        {"$type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [100, 100], "sizeDelta": [200, 200]},
        {"$type": "UiImage", "color": [0.5, 0.5, 0.5, 1]},
        {"$type": "Tarn.UI.TarnButton", "_disabledAlpha": 0.4,
         "Clicked": {"calls": [{"target": ".:UiKitContentFixture.Counter", "method": "Count"}]}},
        {"$type": "Tarn.UI.SizeUIAnim", "eventType": "Hover", "to": 0.8},
        {"$type": "Tarn.UI.ColorUIAnim", "to": [1, 0, 0, 1], "targetGraphics": ["Play:UiImage"]}]},
    {"name": "Level", "components": [
        {"$type": "UiRect"}, {"$type": "UiText"},
        {"$type": "Tarn.UI.LevelLabel", "_label": "Level:UiText", "_preText": "Level "}]}
  ]})";

// Adds nothing to the fixture; TEST_F takes the suite's name from the class, so these tests get a
// suite of their own.
class UiKitContentTest : public TarnTests::UiKitTest {};

TEST_F(UiKitContentTest, AScreenFromContentClicksHoversAndLabels) {
    Scene aside("Aside", false);
    SceneObject& tree = ContentLoader::ReadTree(kScreen, "Start.json", aside);
    // The tests look at the returned instance, not at the tree read into `aside`. The references
    // written in the JSON, such as the click's target and the tinted graphic, must therefore lead
    // to the instance's own components.
    SceneObject& screen = Instantiate(tree, &canvas->transform());
    SceneObject& play = screen.transform().Find("Play")->sceneObject();
    auto* image = play.Get<UiImage>();
    Frames(1);
    // The authored "Level " has a trailing space, and the label puts the level number, 1, straight
    // after it.
    EXPECT_EQ(screen.transform().Find("Level")->sceneObject().Get<UiText>()->text(), "Level 1");

    // The size animation has the Hover event, so moving in is enough to bring the scale from 1 to
    // 0.8, with no press.
    script().MoveTo(kInside);
    Frames(16);
    EXPECT_FLOAT_EQ(play.transform().localScale().x, 0.8f);
    script().Click(kInside);
    Frames(16);
    // The click's target "." is the root of the screen, not the Play button that holds the call,
    // so the count is read from the root's Counter.
    EXPECT_EQ(screen.Get<Counter>()->count, 1);
    // Compared exactly, without a tolerance: the release has to end on the stored colour itself
    // and not merely close to it.
    EXPECT_EQ(image->color(), (Color{0.5f, 0.5f, 0.5f, 1}));  // tinted on the press, back on the release

    // Comes last because a button that is not interactive would no longer play the tint. Its
    // authored _disabledAlpha of 0.4 replaces the image's alpha of 1 within a frame.
    play.Get<Tarn::UI::TarnButton>()->SetIsInteractive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(image->alpha(), 0.4f);
    EXPECT_EQ(log.Count(LogLevel::Exception) + log.Count(LogLevel::Error), 0);
}

TEST_F(UiKitContentTest, TheCheckerRefusesALabelThatIsNoText) {
    TestSupport::TempDir dir;
    // The smallest project around the template: one listed scene with one empty object, so that
    // any problem found must come from Labels.json.
    dir.Write("build.json", R"({"scenes": ["Boot"]})");
    dir.Write("Scenes/Boot.json", R"({"objects": [{"name": "Empty"}]})");
    // Good and World point to a UiText and a WorldText, which both count as text labels. Bad
    // points to a UiImage that does exist, so what is wrong is the kind of component and not a
    // missing target.
    dir.Write("Templates/Labels.json", R"({"name": "Labels", "children": [
        {"name": "Good", "components": [{"$type": "UiText"}, {"$type": "Tarn.UI.LevelLabel", "_label": "Good:UiText"}]},
        {"name": "World", "components": [{"$type": "WorldText"}, {"$type": "Tarn.UI.FPSLabel", "_label": "World:WorldText"}]},
        {"name": "Bad", "components": [{"$type": "UiRect"}, {"$type": "UiImage"},
                                       {"$type": "Tarn.UI.LevelLabel", "_label": "Bad:UiImage"}]}]})");
    const auto problems = ContentLoader::Check(dir.str());
    std::string all;
    // All problems are joined into one string, both to search in and to print in full when the
    // number is not the expected one.
    for (const auto& p : problems) all += p + "\n";
    // Exactly one problem also proves that the two valid labels passed. The assertion stops the
    // test here, since the text checks below mean little with another count.
    ASSERT_EQ(problems.size(), 1u) << all;
    // The message places the problem by object path from the template's root, then component type,
    // then field.
    EXPECT_NE(all.find("Labels/Bad:Tarn.UI.LevelLabel: _label refers to"), std::string::npos) << all;
    EXPECT_NE(all.find("which is not a text label"), std::string::npos) << all;
}

}  // namespace
