/*
 * Drives three small components one at a time on hand-built scenes, with scripted input or values
 * set by hand and short runs of frames. The blocker tests set up a launch stage and check that a
 * pointer resting on a HUD area sets GameController::BlockSpawn, which keeps a tap on the water
 * from launching a boat. The cursor test moves, presses and releases the pointer and reads the
 * hand image's position, alpha and scale. The trail test gives a body a spin and looks at whether
 * its trail emits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Input/InputScript.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Rendering/TrailEffect.h"
#include "Engine/UI/UiRect.h"
#include "Game/Units/BladeTrail.h"
#include "Game/Hud/BlockerSpawner.h"
#include "Game/Hud/FingerCursor.h"
#include "Game/Support/BoardFixture.h"

using namespace Engine;
using HaldenScripts::GameController;

namespace {

// The launch stage of a level, with two blocker areas on the HUD over the water.
class BlockerTest : public GameTests::BoardTest {
protected:
    void SetUpLaunchStage() {
        BuildBoard();
        Settle();
        BuyAndStartFight();
        Frames(40);  // past the end of the merge stage
        ASSERT_FALSE(GameController::MergeStage);
        left = &Blocker("LeftBlocker", {0, 0});
        right = &Blocker("RightBlocker", {400, 0});
    }
    // Anchors and pivot at zero make corner the rectangle's own corner. At 300 wide, the left area
    // covers x 0 to 300 and the right 400 to 700, so UnderLeft's 150 lies inside the first and
    // Between's 350 in the gap.
    SceneObject& Blocker(const std::string& name, Vec2 corner) {
        SceneObject& o = Make(name, &ui->sceneObject().transform());
        auto* rect = o.Add<UiRect>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({300, 1280});
        rect->SetAnchoredPosition(corner);
        o.Add<UiImage>();
        o.Add<BlockerSpawner>();
        return o;
    }
    // Screen points on the water: under the left blocker, and between the two.
    Vec2 UnderLeft() const { return {150, WaterY()}; }
    Vec2 Between() const { return {350, WaterY()}; }
    // Projects a fixed world point on the water and keeps only its height, so the tap points
    // follow the camera while their x stays tied to the blockers.
    float WaterY() const { return camera->WorldToScreen({0, -0.5f, 13}).y; }
    void Tap(Vec2 at) {
        InputScript::Get().Click(at);
        Frames(3);
    }

    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
};

TEST_F(BlockerTest, ATapOverABlockerLaunchesNothingAndLeavingItReenablesLaunches) {
    SetUpLaunchStage();
    InputScript::Get().MoveTo(UnderLeft());
    Frames(2);
    EXPECT_TRUE(GameController::BlockSpawn);
    Tap(UnderLeft());
    EXPECT_EQ(spawner->countSpawnedBoat(), 0);

    InputScript::Get().MoveTo(Between());
    Frames(2);
    EXPECT_FALSE(GameController::BlockSpawn);
    Tap(Between());
    EXPECT_EQ(spawner->countSpawnedBoat(), 1);
}

// The merge panel, which holds the fight button, goes off at fight start under the pointer.
TEST_F(BlockerTest, ABlockerSwitchedOffOrDestroyedWhileHoveredNoLongerBlocks) {
    // Both ways of going away must clear the flag without the pointer moving off: it stays on the
    // same spot throughout, so the final tap there launches a boat only if the flag was let go.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        SetUpLaunchStage();
        InputScript::Get().MoveTo(UnderLeft());
        Frames(2);
        ASSERT_TRUE(GameController::BlockSpawn);
        // Another area going away does not clear the flag the hovered one set.
        right->SetActive(false);
        EXPECT_TRUE(GameController::BlockSpawn);

        if (destroy)
            Engine::Destroy(left);
        else
            left->SetActive(false);
        Frames(1);
        EXPECT_FALSE(GameController::BlockSpawn);
        Tap(UnderLeft());
        EXPECT_EQ(spawner->countSpawnedBoat(), 1);
        TearDownBoard();
        // Drops the scripted input so that the next round does not begin with the pointer still
        // over the left area.
        InputScript::Get().Clear();
    }
}

class FingerCursorTest : public GameTests::GameTest {
protected:
    FingerCursorTest() {
        Make("Canvas").Add<Canvas>();
        SceneObject& root = Make("Cursor", &Scene::FindByName("Canvas")->transform());
        SceneObject& handObject = Make("Hand", &root.transform());
        handObject.Add<UiRect>();
        hand = handObject.Add<UiImage>();
        // The hand sits near the pointer, so it must not take the raycasts meant for what lies
        // beneath.
        hand->SetRaycastTarget(false);
        cursor = root.Add<FingerCursor>();
        cursor->_hand = hand;
        cursor->_followOffset = {10, -20, 0};
        cursor->_scaleTo = 1.5f;
        cursor->_scaleDuration = 0.3f;
        cursor->_fadeDuration = 0.2f;
    }
    float Scale() const { return hand->transform().localScale().x; }
    UiImage* hand = nullptr;
    FingerCursor* cursor = nullptr;
};

TEST_F(FingerCursorTest, TheHandFollowsThePointerAndShowsAndGrowsWhilePressed) {
    Frames(2);
    EXPECT_EQ(hand->alpha(), 0);
    EXPECT_EQ(Scale(), 1);

    InputScript::Get().MoveTo({200, 300}).Wait().Press({240, 320});
    Frames(2);
    // Pointer plus offset: (240, 320) + (10, -20) gives (250, 300).
    EXPECT_EQ(hand->transform().position(), Vec3(250, 300, 0));
    Frames(10);  // mid-way
    EXPECT_GT(hand->alpha(), 0);
    EXPECT_LT(hand->alpha(), 1);
    EXPECT_GT(Scale(), 1);
    EXPECT_LT(Scale(), 1.5f);
    Frames(20);
    EXPECT_FLOAT_EQ(hand->alpha(), 1);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);

    InputScript::Get().Release({100, 100});
    Frames(30);
    EXPECT_EQ(hand->transform().position(), Vec3(110, 80, 0));
    EXPECT_FLOAT_EQ(hand->alpha(), 0);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

class BladeTrailTest : public GameTests::GameTest {};

TEST_F(BladeTrailTest, EmitsOnlyAboveTheSpinThreshold) {
    struct Case {
        Vec3 spin;
        bool emits;
    };
    SceneObject& knife = Make("Knife");
    knife.Add<Collider>()->MakeSphere(0.5f);
    auto* body = knife.Add<RigidBody>();
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    auto* trail = knife.Add<TrailEffect>();
    auto* blade = knife.Add<BladeTrail>();
    blade->_knifeBody = body;
    Time::SetPhysicsStep(100);  // no step: the spin stays exactly as set
    EXPECT_EQ(blade->_showTrailRotationVelocity, 5);
    // The limit itself does not emit, the sign is ignored, and only z counts: 30 about x and y
    // leaves the trail off.
    for (const Case& c : {Case{{0, 0, 4.9f}, false}, Case{{0, 0, 5}, false}, Case{{0, 0, -5}, false},
                          Case{{0, 0, 5.1f}, true}, Case{{0, 0, -5.1f}, true}, Case{{30, 30, 0}, false}}) {
        // Starts from the opposite of the expected value, so a component that wrote nothing would
        // fail the case.
        trail->emitting = !c.emits;
        body->SetAngularVelocity(c.spin);
        Frames(1);
        ASSERT_EQ(body->angularVelocity().z, c.spin.z);  // the step left the spin as it was
        EXPECT_EQ(trail->emitting, c.emits) << c.spin.x << ", " << c.spin.z;
    }
}

}  // namespace
