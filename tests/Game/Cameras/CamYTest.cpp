#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Math/Quat.h"
#include "Game/Cameras/CamY.h"
#include "Game/Match/ConfigLevel.h"
#include "Game/Match/GameController.h"
#include "Game/Support/GameFixture.h"

using namespace Engine;
using HaldenScripts::GameController;

namespace {

class CamYTest : public GameTests::GameTest {
protected:
    // The island camera rig: a virtual camera whose object CamY turns. Its first frame has run.
    CamY* MakeRig(float yaw = 0) {
        SceneObject& rig = Make("IslandCamera");
        rig.transform().SetLocalEulerAngles({0, yaw, 0});
        vcam = rig.Add<VirtualCamera>();
        auto* cam = rig.Add<CamY>();
        cam->sensitivityY = 2;
        cam->sensitivityScroll = 3;
        Frames(1);
        return cam;
    }
    float Distance() const { return vcam->body().cameraDistance; }
    static float Yaw(CamY* cam) { return cam->transform().localEulerAngles().y; }

    VirtualCamera* vcam = nullptr;
};

// What the player does in the frames after the camera distance was set.
struct ZoomCase {
    std::string name;
    std::function<void(InputScript&)> input;
    bool start;  // AllBoatSpawnedEvent has been raised
    float before;
    float after;
};

// Two fingers 100 pixels apart that end `spread` pixels farther apart (negative: closer).
std::function<void(InputScript&)> Pinch(float spread, bool thirdFinger = false) {
    return [=](InputScript& in) {
        in.TouchBegin(0, {100, 300}).TouchBegin(1, {200, 300});
        if (thirdFinger) in.TouchBegin(2, {150, 500});
        const Vec2 a{100 - spread / 2, 300}, b{200 + spread / 2, 300};
        in.Wait().TouchMove(0, a).TouchMove(1, b);
        in.Wait().TouchEnd(0, a).TouchEnd(1, b);
        if (thirdFinger) in.TouchEnd(2, {150, 500});
    };
}
std::function<void(InputScript&)> Wheel(float notches) {
    return [=](InputScript& in) { in.Scroll(notches); };
}

TEST_F(CamYTest, PinchAndWheelMoveTheCameraDistanceWithinTheLimits) {
    const ZoomCase cases[] = {
        {"spread 10 px: 10 units closer", Pinch(10), true, 50, 40},
        {"close 10 px: 10 units farther", Pinch(-10), true, 50, 60},
        {"spread past minZoom stops there", Pinch(40), true, 30, 20},
        {"close past maxZoom stops there", Pinch(-40), true, 80, 100},
        {"pinch before every boat is out", Pinch(10), false, 50, 50},
        {"three fingers", Pinch(10, true), true, 50, 50},
        {"mouse drag only",
         [](InputScript& in) { in.Drag({100, 300}, {300, 300}, 4); }, true, 50, 50},
        {"wheel away: sensitivityScroll closer", Wheel(1), true, 50, 47},
        {"wheel towards: sensitivityScroll farther", Wheel(-1), true, 50, 53},
        {"two wheel notches", Wheel(2), true, 50, 44},
        {"wheel past minZoom", Wheel(1), true, 21, 20},
        {"wheel past maxZoom", Wheel(-1), true, 99, 100},
        {"wheel before every boat is out", Wheel(1), false, 50, 50},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameController::ClearStatics();
        CamY* cam = MakeRig();
        if (c.start) GameController::AllBoatSpawn();  // no ConfigLevel here: no 2 s ease either
        vcam->body().cameraDistance = c.before;
        c.input(InputScript::Get());
        Frames(6);
        EXPECT_FLOAT_EQ(Distance(), c.after);
        InputScript::Get().Clear();
        DestroyNow(&cam->sceneObject());
        Frames(1);
    }
}

TEST_F(CamYTest, WheelAccumulatesIntoScrollXWithinTheLimitsOnceStarted) {
    CamY* cam = MakeRig();
    InputScript::Get().Scroll(5);
    Frames(2);
    EXPECT_EQ(cam->scrollX, 0) << "before AllBoatSpawnedEvent";
    GameController::AllBoatSpawn();
    InputScript::Get().Scroll(5);  // 0 + 15, raised to minZoom
    Frames(2);
    EXPECT_FLOAT_EQ(cam->scrollX, 20);
    InputScript::Get().Scroll(4).Wait().Scroll(3);
    Frames(3);
    EXPECT_FLOAT_EQ(cam->scrollX, 41);
    InputScript::Get().Scroll(30);
    Frames(2);
    EXPECT_FLOAT_EQ(cam->scrollX, 100);
}

TEST_F(CamYTest, ReadyCamEasesToTheLevelsZoomOverTwoSecondsThenPinchTakesOver) {
    auto* config = Make("Config").Add<ConfigLevel>();
    config->zoomValue = 30;
    MakeRig();
    vcam->body().cameraDistance = 70;
    Frames(60, 0.05);
    EXPECT_FLOAT_EQ(Distance(), 70) << "nothing happens before every boat is out";

    GameController::AllBoatSpawn();
    Frames(20, 0.05);  // 1 s
    EXPECT_LT(Distance(), 70);
    EXPECT_GT(Distance(), 30);
    Frames(21, 0.05);  // 2 s and a frame
    EXPECT_FLOAT_EQ(Distance(), 30);

    Pinch(-10)(InputScript::Get());
    Frames(3, 0.05);
    EXPECT_FLOAT_EQ(Distance(), 40);
}

// The yaw target only moves while the primary pointer is held; the right mouse button is not it.
TEST_F(CamYTest, TurnsByTheHorizontalAxisOnlyWhileThePrimaryPointerIsHeld) {
    struct Case {
        std::string name;
        std::function<void(InputScript&)> hold;
        float yawAfter;  // from 30, Horizontal +1 for 3 frames at 2 degrees each
    };
    const Case cases[] = {
        {"no pointer", [](InputScript&) {}, 30},
        {"mouse button 0", [](InputScript& in) { in.Press({10, 10}); }, 24},
        {"mouse button 1", [](InputScript& in) { in.Press({10, 10}, 1); }, 30},
        {"first finger", [](InputScript& in) { in.TouchBegin(0, {10, 10}); }, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CamY* cam = MakeRig(30);
        EXPECT_FLOAT_EQ(cam->x, 30) << "the target starts at the object's yaw";
        InputScript& in = InputScript::Get();
        c.hold(in);
        in.KeyDown(Key::D);
        Frames(3);
        EXPECT_NEAR(cam->x, c.yawAfter, 1e-4);
        EXPECT_NEAR(Yaw(cam), c.yawAfter, 1e-3);
        in.Clear();
        in.KeyUp(Key::D).Release().Release(1).TouchEnd(0, {10, 10});
        Frames(2);
        DestroyNow(&cam->sceneObject());
    }
}

// Each physics step goes min(5 x step, 1) of the way by normalised linear interpolation, which
// for a quarter turn is a little short of the same fraction of the angle.
TEST_F(CamYTest, PhysicsStepsApproachTheTargetYawByFiveTimesTheStep) {
    struct Case {
        float step;
        float yawAfterOneStep;
    };
    auto nlerpYaw = [](float t) {  // from yaw 0 towards yaw 90
        float s = std::sqrt(0.5f);
        return 2 * std::atan2(t * s, (1 - t) + t * s) * 57.29578f;
    };
    const Case cases[] = {{0.02f, nlerpYaw(0.1f)}, {0.05f, nlerpYaw(0.25f)}, {0.25f, 90}};
    EXPECT_NEAR(nlerpYaw(0.1f), 8.33f, 0.01f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Time::SetPhysicsStep(c.step);
        Time::SetMaxFrameDelta(1);
        CamY* cam = MakeRig(0);
        Frames(1, 0);  // a frame without a physics step: nothing moves
        cam->x = 90;
        Frames(1, 0);
        EXPECT_NEAR(Yaw(cam), 0, 1e-4);
        Frames(1, c.step);  // exactly one step
        EXPECT_NEAR(Yaw(cam), c.yawAfterOneStep, 0.01);
        Frames(200, c.step);
        EXPECT_NEAR(Yaw(cam), 90, 0.01);
        DestroyNow(&cam->sceneObject());
    }
}

}  // namespace
