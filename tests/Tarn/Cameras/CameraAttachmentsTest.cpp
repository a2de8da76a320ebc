/*
 * Checks how components find and use their target: a virtual camera's follow and look-at targets
 * set to the player, an object parented to a camera, and an object turned toward one. Scenes are
 * built in code, configured before the first frame, then advanced with Frames, since the
 * components act once frames run. Where two cameras exist, the one made first is the one expected
 * to be used. Runs without a camera or virtual camera must log a single error per component.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Tarn/Cameras/AttachSelfToCameraOnStart.h"
#include "Tarn/Cameras/CameraPlayerAutoFollow.h"
#include "Tarn/Cameras/FaceToCamera.h"
#include "Tarn/Gameplay/Player.h"
#include "Support/VectorExpect.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;
using Tarn::Cameras::AttachSelfToCameraOnStart;
using Tarn::Cameras::CameraPlayerAutoFollow;

namespace {

using TestSupport::ExpectNear;

class CameraAttachmentsTest : public TarnTests::TarnTest {
protected:
    // The order of calls matters to the tests: the camera made first is the one the components are
    // expected to pick.
    SceneObject& CameraAt(const std::string& name, Vec3 p, Vec3 euler = {}) {
        SceneObject& o = Make(name);
        o.Add<Camera>();
        o.transform().SetPosition(p);
        o.transform().SetEulerAngles(euler);
        return o;
    }
};

TEST_F(CameraAttachmentsTest, AutoFollowSetsTheChosenTargetsToThePlayer) {
    struct Case {
        bool follow, lookAt, withPlayer;
    };
    // The last case asks for both targets with no player in the scene; the old targets must then
    // survive without an error.
    const Case cases[] = {{false, false, true}, {true, false, true}, {false, true, true},
                          {true, true, true},   {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.follow) + std::to_string(c.lookAt) + (c.withPlayer ? " with player" : " alone"));
        // Each case needs its own scene, or the player of an earlier case could still be found in
        // the case that has none.
        NewApplication();
        SceneObject& old = Make("OldTarget");
        Transform* player = nullptr;
        if (c.withPlayer) player = &Make("Player").Add<Tarn::Player>()->transform();
        SceneObject& rig = Make("Rig");
        auto* vcam = rig.Add<VirtualCamera>();
        // Starting from a real target instead of null tells "left alone" apart from "cleared".
        vcam->SetFollow(&old.transform());
        vcam->SetLookAt(&old.transform());
        auto* follow = rig.Add<CameraPlayerAutoFollow>();
        follow->_follow = c.follow;
        follow->_lookAt = c.lookAt;
        Frames(1);
        // The condition groups as (c.follow && player), so the old target is expected when the
        // flag is off and also when there is no player.
        EXPECT_EQ(vcam->follow(), c.follow && player ? player : &old.transform());
        EXPECT_EQ(vcam->lookAt(), c.lookAt && player ? player : &old.transform());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(CameraAttachmentsTest, AutoFollowWithoutAVirtualCameraLogsOnce) {
    Make("Player").Add<Tarn::Player>();
    auto* follow = Make("NoRig").Add<CameraPlayerAutoFollow>();
    follow->_follow = true;
    Frames(1);
    // A second, direct call after the first frame has already reported the missing camera; the
    // error count must stay at one.
    follow->UpdateCameraTarget();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "NoRig"), 1);
}

TEST_F(CameraAttachmentsTest, AttachBecomesAChildOfTheFirstCameraAtZeroOrAtSwift) {
    for (bool zero : {true, false}) {
        SCOPED_TRACE(zero ? "zero" : "swift");
        NewApplication();
        // Turned 90 degrees about Y, this camera looks along +X, so an offset applied in world
        // space would land somewhere else and be noticed.
        SceneObject& first = CameraAt("First", {1, 2, 3}, {0, 90, 0});
        CameraAt("Second", {-5, 0, 0});
        SceneObject& self = Make("Attached");
        // A start position far from both expected results shows whether the component really
        // placed the object.
        self.transform().SetPosition({9, 9, 9});
        auto* attach = self.Add<AttachSelfToCameraOnStart>();
        attach->_isZeroLocalPosition = zero;
        // Set in both passes: with the zero flag on, the offset has to be ignored.
        attach->swift = {0, -1, 2};
        Frames(1);
        EXPECT_EQ(self.transform().parent(), &first.transform());
        ExpectNear(self.transform().localPosition(), zero ? Vec3{} : Vec3{0, -1, 2});
        // In the camera's space: 2 ahead of a camera turned to +X is 2 along +X.
        ExpectNear(self.transform().position(), zero ? Vec3{1, 2, 3} : Vec3{3, 1, 3});
    }
}

TEST_F(CameraAttachmentsTest, WithoutACameraAttachAndFaceLogOnceAndKeepTheirPlacement) {
    SceneObject& a = Make("Attacher");
    a.transform().SetPosition({4, 5, 6});
    a.Add<AttachSelfToCameraOnStart>();
    SceneObject& f = Make("Facer");
    f.transform().SetEulerAngles({0, 30, 0});
    const Quat rotation = f.transform().rotation();
    f.Add<Tarn::FaceToCamera>();
    // Several frames, so that an error repeated per update would push the count above one for each
    // object.
    Frames(3);
    EXPECT_EQ(a.transform().parent(), nullptr);
    ExpectNear(a.transform().position(), {4, 5, 6});
    ExpectNear(f.transform().forward(), rotation * Vec3::Forward());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "Attacher"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Facer"), 1);
}

TEST_F(CameraAttachmentsTest, FaceKeepsPointingAtTheCameraWhileItMovesAround) {
    CameraAt("Main", {1, 2, 3});
    // A second camera on the other side, which would pull the forward direction visibly off if it
    // were chosen.
    CameraAt("Other", {-10, 0, 0});
    SceneObject& self = Make("Facer");
    self.transform().SetPosition({1, 2, 10});
    self.Add<Tarn::FaceToCamera>();
    // Positions around, above, below and behind the camera. From (8, 2, 3) the difference to the
    // camera is (-7, 0, 0), so forward must be (-1, 0, 0).
    const Vec3 path[] = {{1, 2, 10}, {8, 2, 3}, {1, 2, -4}, {-3, 7, 3}, {1, -6, 3.5f}, {4, 0, 0}};
    for (Vec3 p : path) {
        SCOPED_TRACE(p.x);
        self.transform().SetPosition(p);
        // One frame is enough: the facing has to follow a move within the same frame.
        Frames(1);
        ExpectNear(self.transform().forward(), (Vec3{1, 2, 3} - p).Normalized());
    }
    // At the camera's own position there is nothing to point at: the rotation stays.
    const Vec3 before = self.transform().forward();
    // The direction to the camera is now the zero vector, which has no unit length form; the
    // component must neither turn nor log.
    self.transform().SetPosition({1, 2, 3});
    Frames(1);
    ExpectNear(self.transform().forward(), before);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
