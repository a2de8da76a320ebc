/*
 * Checks the two ways of animating a virtual camera's distance: a hub that adds up relative zooms,
 * and a single tween to an absolute distance after a delay. The hub keeps its distance as the
 * local x of a child object and copies it to the camera at a chosen moment of the frame, so
 * overlapping zooms combine and direct writes get overwritten. A physics step counter tells in
 * which frames a step took place. Time scale and physics step are global and are put back by the
 * fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Tarn/Cameras/AnimatedZoomHub.h"
#include "Tarn/Cameras/CameraDistanceAnimation.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;
using Tarn::AnimatedZoomHub;
using Tarn::CameraDistanceAnimation;
using Tarn::Common::UpdateType;

namespace CameraZoomFixture {

// Counts the physics steps of the frames.
class StepCounter : public Component {
public:
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
};

}  // namespace CameraZoomFixture

ENGINE_REGISTER(CameraZoomFixture::StepCounter, Engine::Component)

namespace {

// Exact in binary; 64 frames make one second, which the frame counts below rely on.
constexpr double kDt = 1.0 / 64;

class CameraZoomTest : public TarnTests::TarnTest {
protected:
    // Some tests change these process-wide settings, and a failed assertion would skip a reset
    // written at the end of a test.
    ~CameraZoomTest() override {
        Time::SetScale(1);
        Time::SetPhysicsStep(0.02f);
    }
    // A virtual camera at distance 10 with the component T on its object.
    template <class T>
    T& Rig(const std::string& name = "Rig") {
        SceneObject& o = Make(name);
        vcam = o.Add<VirtualCamera>();
        vcam->body().cameraDistance = 10;
        return *o.Add<T>();
    }
    // Takes game seconds but runs real frames: one second at scale 0.5 needs 128 frames.
    void RunGame(double seconds, float scale = 1) { Frames(static_cast<int>(std::lround(seconds / scale / kDt)), kDt); }
    float Distance() const { return vcam->body().cameraDistance; }

    // Belongs to the newest rig; Distance needs a Rig call first.
    VirtualCamera* vcam = nullptr;
};

TEST_F(CameraZoomTest, TheHubCarriesTheDistanceOnAChildAndOverlappingZoomsAddUp) {
    AnimatedZoomHub& hub = Rig<AnimatedZoomHub>();
    hub._updateType = UpdateType::AfterFrame;  // after the frame's tweens, so the distance is the carrier's of this frame
    Frames(1, kDt);
    SceneObject* carrier = Scene::FindByName("VirtualBlendable");
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->transform().parent(), &hub.transform());
    EXPECT_EQ(hub._virtualBlendable.Get(), &carrier->transform());
    // The carrier starts at the camera's own distance, stored as its local x.
    EXPECT_FLOAT_EQ(carrier->transform().localPosition().x, 10);
    EXPECT_FLOAT_EQ(hub.Zoom(), 10);

    hub.AddRelativeZoom(5, 1);
    RunGame(0.5);
    // Starts while the first zoom is half done. At 1 s the first has added its 5 and the second
    // half of its own: 10 + 5 + 2.5 = 17.5.
    hub.AddRelativeZoom(5, 1);
    RunGame(0.5);
    EXPECT_NEAR(Distance(), 17.5f, 1e-3f);
    RunGame(0.5);
    EXPECT_NEAR(Distance(), 20, 1e-3f);
    RunGame(1);
    EXPECT_NEAR(Distance(), 20, 1e-3f);

    // The distance is the carrier's: a direct write lasts until the next update.
    hub.Zoom(50);
    EXPECT_FLOAT_EQ(Distance(), 50);
    Frames(1, kDt);
    // The carrier still holds 20, so the next update discards the 50 written straight to the
    // camera.
    EXPECT_NEAR(Distance(), 20, 1e-3f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CameraZoomTest, TheHubWritesTheDistanceAtTheChosenMoment) {
    for (UpdateType type : {UpdateType::PerFrame, UpdateType::PerPhysicsStep, UpdateType::AfterFrame}) {
        SCOPED_TRACE(static_cast<int>(type));
        NewApplication();
        Time::SetPhysicsStep(0.05f);  // one step in about three frames
        auto* counter = Make("Steps").Add<CameraZoomFixture::StepCounter>();
        AnimatedZoomHub& hub = Rig<AnimatedZoomHub>();
        hub._updateType = type;
        Frames(1, kDt);
        hub.AddRelativeZoom(5, 1);
        int changes = 0, changesWithoutStep = 0;
        // 96 frames are 1.5 s, so the one-second zoom finishes inside the loop.
        for (int frame = 0; frame < 96; ++frame) {
            const float before = Distance();
            const int steps = counter->steps;
            Frames(1, kDt);
            if (Distance() == before) continue;
            ++changes;
            // The step count did not move during this frame, so the distance was written without a
            // physics step.
            if (counter->steps == steps) ++changesWithoutStep;
        }
        EXPECT_NEAR(Distance(), 15, 1e-3f);
        if (type == UpdateType::PerPhysicsStep) {
            EXPECT_EQ(changesWithoutStep, 0);
            // One second holds about 20 steps of 0.05 s, which lies between the bounds of 10 and
            // 64.
            EXPECT_GT(changes, 10);
            EXPECT_LT(changes, 64);  // fewer than the frames of the tween
        } else {
            EXPECT_GE(changes, 64);  // every frame of the tween
            EXPECT_GT(changesWithoutStep, 0);
        }
    }
}

TEST_F(CameraZoomTest, PlayAtStartZoomsFromTheFirstFrame) {
    AnimatedZoomHub& hub = Rig<AnimatedZoomHub>();
    hub._to = -4;
    hub._duration = 0.5f;
    // The fields are set before the first frame, when the hub starts and reads them.
    hub._playAtStart = true;
    Frames(1, kDt);
    RunGame(1);
    // The zoom is relative: 10 - 4 = 6, and the repeat below takes another 4 off, giving 2.
    EXPECT_NEAR(Distance(), 6, 1e-3f);
    // The inspector button adds the same zoom again.
    hub._duration = 0.25f;
    hub.sceneObject().Call("AddRelativeZoomDebug");
    RunGame(0.5);
    EXPECT_NEAR(Distance(), 2, 1e-3f);
}

TEST_F(CameraZoomTest, WithoutAVirtualCameraTheZoomComponentsLogOnceAndDoNothing) {
    auto* hub = Make("HubAlone").Add<AnimatedZoomHub>();
    hub->_playAtStart = true;
    hub->_to = 3;
    hub->_duration = 0.1f;
    auto* animation = Make("AnimationAlone").Add<CameraDistanceAnimation>();
    animation->_to = 3;
    animation->_duration = 0.1f;
    RunGame(1);
    // A later request on the hub without a camera must not add a second error, nor create the
    // carrier object.
    hub->AddRelativeZoom(1, 0.1f);
    RunGame(0.5);
    EXPECT_EQ(Scene::FindByName("VirtualBlendable"), nullptr);
    EXPECT_FLOAT_EQ(hub->Zoom(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "HubAlone"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "AnimationAlone"), 1);
}

TEST_F(CameraZoomTest, TheDistanceAnimationWaitsItsDelayInGameTimeThenTweens) {
    constexpr float kNever = -1;
    struct Case {
        float delay;
        float scale;
        float start;  // game seconds after the first frame at which the tween starts
    };
    // A negative delay means the tween never starts and zero means at once. The last two share a
    // delay of 1 at different scales, so the wait has to be counted in game time.
    const Case cases[] = {{-1, 1, kNever}, {0, 1, 0}, {1, 1, 1}, {1, 0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delay) + " at scale " + std::to_string(c.scale));
        NewApplication();
        Time::SetScale(c.scale);
        auto& animation = Rig<CameraDistanceAnimation>();
        animation._startDelay = c.delay;
        animation._to = 20;
        animation._duration = 2;
        Frames(1, kDt);
        if (c.start == kNever) {
            RunGame(5, c.scale);
            EXPECT_FLOAT_EQ(Distance(), 10);
            continue;
        }
        // A frame or two of slack for the task's resumption and the tween's first update.
        const float slack = 2 * 5 * static_cast<float>(kDt * c.scale) + 1e-3f;
        // The tween covers 10 in 2 s, or 5 per second; two frames of that at scale 1 are 10 / 64,
        // about 0.16, which is the slack.
        if (c.start > 0) {
            // Just short of the delay nothing may have moved. At scale 1 the two runs round to 58
            // and 6 frames, together the full 64 of the delay.
            RunGame(c.start - 0.1, c.scale);
            EXPECT_FLOAT_EQ(Distance(), 10);
            RunGame(0.1, c.scale);
        }
        RunGame(1, c.scale);
        // One second into the two-second tween is its midpoint, halfway between 10 and 20.
        EXPECT_NEAR(Distance(), 15, slack);
        RunGame(1.5, c.scale);
        EXPECT_FLOAT_EQ(Distance(), 20);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CameraZoomTest, ADistanceAnimationDestroyedDuringItsWaitStartsNoTween) {
    auto& animation = Rig<CameraDistanceAnimation>();
    animation._startDelay = 1;
    animation._to = 20;
    animation._duration = 1;
    Frames(1, kDt);
    RunGame(0.5);
    // Takes away the component alone; its object and camera stay, so the distance can still be
    // read. The reference must not be used from here on.
    DestroyNow(&animation);
    // Long enough for the remaining half second of delay and a whole tween, had one been started.
    RunGame(3);
    EXPECT_FLOAT_EQ(Distance(), 10);
    EXPECT_EQ(log.Entries().size(), 0u);
}

}  // namespace
