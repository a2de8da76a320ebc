/*
 * Writes a door template and its duration asset as JSON into a temporary content folder, then
 * checks what the engine makes of them. Both tests start from the same door text and patch it with
 * string edits before saving it, so the wording of that text and the search strings must change
 * together. One test loads, copies and plays the door through the animation fixture's clock and
 * log; the other hands the folder to the content checker and reads its complaints.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Instantiate.h"
#include "Support/TempDir.h"
#include "Tarn/Animations/AvoidChildrenFade.h"
#include "Tarn/Animations/DurationData.h"
#include "Tarn/Animations/MovementAnimation.h"
#include "Tarn/Animations/ScaleAnimation.h"
#include "Tarn/Support/AnimationFixture.h"

using namespace Engine;
using namespace Tarn::Animations;

namespace {

// A door that slides open, then a chained pop of its handle, as a designer would author them.
const char* kDoor = R"({
  "name": "Door",
  "components": [{"$type": "Tarn.Animations.MovementAnimation", "isEndPointModee": false, "_axis": "Y", "to": 2,
                  "_isRelative": true, "_ease": "Linear", "isDurationDataMode": true, "_durationData": "DoorTime",
                  "_onComplete": ["Handle:MovementAnimation"]}],
  "children": [{"name": "Handle",
                "components": [{"$type": "Tarn.Animations.ScaleAnimation", "to": 2, "_playMode": "PlayByScript"},
                               {"$type": "_3rd.Tarn_Scripts.Animations.AvoidChildrenFade"}]}]
})";

class AnimationContentTest : public AnimationTests::AnimationTest {
protected:
    AnimationContentTest() { Assets::SetContentFolder(dir.str()); }
    // The body runs before dir is destroyed, so the engine stops pointing at the folder while the
    // folder still exists.
    ~AnimationContentTest() override {
        Assets::SetContentFolder("");
    }
    TestSupport::TempDir dir;
};

TEST_F(AnimationContentTest, AuthoredAnimationsLoadPlayAndChain) {
    dir.Write("Resources/DoorTime.json", R"({"$type": "Tarn.Animations.DurationData", "value": [1, 1]})");
    // The edit works on a copy of the shared text. 24 is the length of "Handle:MovementAnimation";
    // if the text were not found, replace would throw for the npos position.
    std::string door = kDoor;
    // The chain names the handle's scale animation.
    door.replace(door.find("Handle:MovementAnimation"), 24, "Handle:ScaleAnimation");
    dir.Write("Templates/Door.json", door);
    SceneObject* authored = Templates::Get("Door");
    ASSERT_NE(authored, nullptr);
    SceneObject& placed = Instantiate(*authored);
    auto* slide = placed.Get<MovementAnimation>();
    auto* pop = placed.transform().GetChild(0)->sceneObject().Get<ScaleAnimation>();
    ASSERT_NE(slide, nullptr);
    ASSERT_NE(pop, nullptr);
    // The "_3rd" prefix in the file's type name stands for the C++ namespace Third.
    EXPECT_NE(placed.transform().GetChild(0)->sceneObject().Get<Third::Tarn_Scripts::Animations::AvoidChildrenFade>(), nullptr);
    ASSERT_EQ(slide->_onComplete.size(), 1u);
    EXPECT_EQ(slide->_onComplete[0].Get(), pop);  // remapped into the copy
    // The duration data is shared, not copied: the placed door holds the very object that a load
    // by name returns.
    EXPECT_EQ(slide->_durationData.Get(), Assets::Load<DurationData>("DoorTime"));
    EXPECT_EQ(pop->_playMode, AnimationPlayMode::PlayByScript);
    // Defaults stay where the file says nothing.
    EXPECT_EQ(pop->_ease, Tweening::Ease::InOutSine);
    EXPECT_EQ(slide->_loops, 1);

    // Halfway through the linear one-second slide of 2, y is 1, and the handle must not have begun
    // to scale.
    Run(0.5);
    EXPECT_NEAR(placed.transform().position().y, 1, 1e-3f);
    EXPECT_EQ(pop->transform().localScale().x, 1);
    // Now 1.5 s in: the slide ended at 1 s, which leaves the chained pop about half a second to
    // grow from 1 to 2.
    Run(1);
    EXPECT_NEAR(placed.transform().position().y, 2, 1e-3f);
    EXPECT_NEAR(pop->transform().localScale().x, 2, 1e-3f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AnimationContentTest, TheCheckerAsksChainedAnimationsToWaitForTheirPredecessor) {
    std::string door = kDoor;
    door.replace(door.find("Handle:MovementAnimation"), 24, "Handle:ScaleAnimation");
    // Erases the 29 characters of the play mode entry, its leading comma included, so the JSON
    // stays valid and the handle falls back to the default mode.
    door.replace(door.find(", \"_playMode\": \"PlayByScript\""), 29, "");
    dir.Write("Resources/DoorTime.json", R"({"$type": "Tarn.Animations.DurationData", "value": [1, 1]})");
    dir.Write("Templates/Door.json", door);
    dir.Write("Scenes/Empty.json", R"({"objects": []})");
    dir.Write("build.json", R"({"scenes": ["Empty"]})");
    const auto problems = ContentLoader::Check(dir.str());
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    // Exactly one problem is allowed, so the scene and build files above must raise none; the
    // joined text shows what else turned up.
    ASSERT_EQ(problems.size(), 1u) << all;
    EXPECT_NE(all.find("should play by script"), std::string::npos) << all;
}

}  // namespace
