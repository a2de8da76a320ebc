/*
 * Runs a main camera with a director and checks where the view ends up as virtual cameras compete
 * for it. Each frame the director follows the live virtual camera, chosen by priority, and blends
 * or cuts when that choice changes. The tests change priorities, targets, noise or lens settings,
 * run frames, and read the result from the real camera's transform. Changes therefore show only
 * after at least one frame. Default frames are 1/60 s long, so 30 of them are half of a one-second
 * blend.
 */
#include <gtest/gtest.h>

#include "Engine/Cameras/CameraDirector.h"
#include "Engine/Cameras/CameraSystem.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Rendering/Camera.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraDirectorTest : public TestSupport::EngineTest {
protected:
    // Camera and director share one object, so the view can be read from the camera's own
    // transform.
    CameraDirectorTest() {
        auto& o = Make("MainCamera");
        camera = o.Add<Camera>();
        camera->SetMain(true);
        director = o.Add<CameraDirector>();
    }
    VirtualCamera& Virtual(const std::string& name, Vec3 position, int priority) {
        auto& o = Make(name);
        o.transform().SetPosition(position);
        auto* v = o.Add<VirtualCamera>();
        v->SetPriority(priority);
        return *v;
    }
    Vec3 Shown() const { return camera->transform().position(); }

    Camera* camera = nullptr;
    CameraDirector* director = nullptr;
};

TEST_F(CameraDirectorTest, SwitchesToARaisedPriorityAndBlends) {
    VirtualCamera& a = Virtual("A", {0, 0, 0}, 10);
    VirtualCamera& b = Virtual("B", {10, 0, 0}, 5);
    director->SetBlendStyle(CameraBlendStyle::Linear);
    director->SetBlendTime(1);
    Frames(1);
    EXPECT_EQ(director->liveCamera(), &a);
    EXPECT_FALSE(director->IsBlending());  // the first camera is cut to
    ExpectNear(Shown(), {0, 0, 0});

    b.SetPriority(20);
    // The frame that notices the new priority starts the blend at progress 0, so the view hasn't
    // moved yet. The following 30 frames bring it to exactly half.
    Frames(1);
    EXPECT_EQ(director->liveCamera(), &b);
    EXPECT_TRUE(director->IsBlending());
    ExpectNear(Shown(), {0, 0, 0});
    Frames(30);
    EXPECT_NEAR(director->blendProgress(), 0.5f, 1e-3f);
    ExpectNear(Shown(), {5, 0, 0}, 1e-2f);
    Frames(30);
    EXPECT_FALSE(director->IsBlending());
    ExpectNear(Shown(), {10, 0, 0});

    // Lowering it again blends back, from wherever the view is.
    b.SetPriority(0);
    // One frame starts the blend and 15 advance it by a quarter, so the view is near x = 7.5, on
    // its way back but at neither end.
    Frames(16);
    EXPECT_EQ(director->liveCamera(), &a);
    EXPECT_GT(Shown().x, 0);
    EXPECT_LT(Shown().x, 10);
}

TEST_F(CameraDirectorTest, EaseInOutStartsAndEndsSlowly) {
    Virtual("A", {0, 0, 0}, 10);
    VirtualCamera& b = Virtual("B", {10, 0, 0}, 0);
    // The style is left at its default here, since the easing itself is under test.
    director->SetBlendTime(1);
    Frames(1);
    b.SetPriority(11);
    Frames(1);
    // A linear blend would stand at x = 1 by now, so anything below it shows the slow start. At
    // half time the curve is symmetric and meets the linear one at 5.
    Frames(6);  // a tenth of the blend
    EXPECT_LT(Shown().x, 1);
    Frames(24);
    EXPECT_NEAR(Shown().x, 5, 1e-2f);
}

TEST_F(CameraDirectorTest, BlendsInRealTimeWhenAskedAndCutsWithCut) {
    Virtual("A", {0, 0, 0}, 10);
    VirtualCamera& b = Virtual("B", {10, 0, 0}, 0);
    director->SetBlendStyle(CameraBlendStyle::Linear);
    director->SetBlendTime(1);
    Frames(1);
    Time::SetScale(0);
    b.SetPriority(11);
    Frames(31);
    EXPECT_EQ(Shown().x, 0);  // game time stands still
    // The frames that passed while time stood still must not count afterwards: 30 more give half
    // the blend, not the end of it.
    director->SetIgnoreTimeScale(true);
    Frames(30);
    EXPECT_NEAR(Shown().x, 5, 1e-2f);

    Time::SetScale(1);
    // The cut is asked for in the middle of a blend and has to reach A in a single frame.
    director->SetBlendStyle(CameraBlendStyle::Cut);
    b.SetPriority(0);
    Frames(1);
    ExpectNear(Shown(), {0, 0, 0});
}

TEST_F(CameraDirectorTest, TiesGoToTheLatestAndDeadCamerasAreLeft) {
    VirtualCamera& a = Virtual("A", {0, 0, 0}, 10);
    // Equal priority to A but made later, so it wins the tie.
    VirtualCamera& b = Virtual("B", {10, 0, 0}, 10);
    Frames(1);
    EXPECT_EQ(director->liveCamera(), &b);
    b.sceneObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(director->liveCamera(), &a);
    b.sceneObject().SetActive(true);  // comes alive again, so it wins the tie
    Frames(1);
    EXPECT_EQ(director->liveCamera(), &b);
    // The reference b is dead from here on and must not be used again.
    DestroyNow(&b.sceneObject());
    Frames(1);
    EXPECT_EQ(director->liveCamera(), &a);
    EXPECT_EQ(CameraSystem::Get().Highest(), &a);
}

TEST_F(CameraDirectorTest, FramingBodyOrbitsTheFollowTargetAsTheRigTurns) {
    auto& target = Make("Target");
    target.transform().SetPosition({5, 1, 0});
    VirtualCamera& v = Virtual("Rig", {0, 0, 0}, 10);
    v.SetFollow(&target.transform());
    v.body().cameraDistance = 10;
    Frames(1);
    // The body puts the view at target minus forward times distance: (5, 1, 0) - 10 * (0, 0, 1).
    // The rig's own position plays no part, only its rotation.
    ExpectNear(Shown(), {5, 1, -10});
    ExpectNear(camera->transform().forward(), {0, 0, 1});
    v.transform().SetEulerAngles({0, 90, 0});  // forward is now +X
    Frames(1);
    // With forward along +X this becomes (5 - 10, 1, 0).
    ExpectNear(Shown(), {-5, 1, 0});
    ExpectNear(camera->transform().forward(), {1, 0, 0});
    v.body().cameraDistance = 4;
    target.transform().SetPosition({0, 0, 0});
    Frames(1);
    ExpectNear(Shown(), {-4, 0, 0});
}

TEST_F(CameraDirectorTest, LookAtTurnsTheView) {
    auto& target = Make("Target");
    target.transform().SetPosition({0, 0, 10});
    VirtualCamera& v = Virtual("V", {10, 0, 0}, 10);
    v.SetLookAt(&target.transform());
    Frames(1);
    // From (10, 0, 0) to (0, 0, 10) the direction is (-10, 0, 10), normalized.
    ExpectNear(camera->transform().forward(), Vec3{-1, 0, 1}.Normalized());
}

TEST_F(CameraDirectorTest, NoiseShakesByTheGainsAndIsRepeatable) {
    VirtualCamera& v = Virtual("V", {0, 0, 0}, 10);
    auto sample = [&](float amplitude, float frequency) {
        v.noise().amplitudeGain = amplitude;
        v.noise().frequencyGain = frequency;
        std::vector<Vec3> out;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            out.push_back(camera->transform().forward());
        }
        return out;
    };
    // With no amplitude the view must stay straight ahead, even though the noise time keeps
    // running.
    for (Vec3 f : sample(0, 1)) ExpectNear(f, {0, 0, 1}, 1e-6f);
    std::vector<Vec3> strong = sample(3, 1);
    float largest = 0;
    for (Vec3 f : strong) largest = std::max(largest, Vec3::Angle(f, {0, 0, 1}));
    EXPECT_GT(largest, 0.5f);
    // The factor 1.5 is the length of (1, 1, 0.5), the root of 2.25, so a gain of 3 allows 4.5
    // degrees.
    EXPECT_LT(largest, 3 * 1.5f + 1e-3f);  // at most the gain times the 1/1/0.5 degree amplitudes

    // The same settings at the same noise time give the same shake; the frequency gain runs
    // the noise time faster.
    auto make = [&](const char* name) {
        auto* c = Make(name).Add<VirtualCamera>();
        c->noise().amplitudeGain = 1;
        return c;
    };
    VirtualCamera* slow = make("Slow");
    VirtualCamera* fast = make("Fast");
    fast->noise().frequencyGain = 2;
    // No frames run after these two are made, so their noise time comes from Advance alone: 0.5 *
    // 1 equals 0.25 * 2. The names differ, so the equal rotations also show that the noise isn't
    // seeded by object.
    slow->Advance(0.5f);
    fast->Advance(0.25f);
    EXPECT_EQ(slow->State().rotation, fast->State().rotation);
    fast->Advance(0.25f);
    EXPECT_NE(slow->State().rotation, fast->State().rotation);
}

TEST_F(CameraDirectorTest, LensOverrideSetsTheCamera) {
    VirtualCamera& v = Virtual("V", {0, 0, 0}, 10);
    camera->SetFieldOfView(60);
    v.SetFieldOfView(35);
    Frames(1);
    // The virtual camera's 35 is ignored until its override is switched on.
    EXPECT_EQ(camera->fieldOfView(), 60);
    v.SetOverrideLens(true);
    Frames(1);
    EXPECT_EQ(camera->fieldOfView(), 35);
}

}  // namespace
