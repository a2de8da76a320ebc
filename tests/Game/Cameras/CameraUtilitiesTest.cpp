/*
 * Covers three small scene components: one that detaches a child from its parent, one that turns
 * an object towards the main camera, and one that switches on a camera's depth pass. Each test
 * builds its objects, lets a frame run so the component can act, and compares transforms or camera
 * state with what is expected.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Scene.h"
#include "Engine/Math/Quat.h"
#include "Engine/Rendering/Camera.h"
#include "Game/Cameras/DepthTexture.h"
#include "Game/Cameras/LookAtCamera.h"
#include "Game/Match/SetNullParentOnStart.h"
#include "Game/Support/GameFixture.h"

using namespace Engine;

namespace {

using CameraUtilitiesTest = GameTests::GameTest;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraUtilitiesTest, SetNullParentOnStartLeavesTheParentWhereItStands) {
    SceneObject& grand = Make("Grand");
    grand.transform().SetPosition({5, 0, 0});
    grand.transform().SetEulerAngles({0, 90, 0});
    grand.transform().SetLocalScale({2, 2, 2});
    // The parent keeps its default scale, so of the ancestors only the grandparent's 2 enters the
    // child's world scale.
    SceneObject& parent = Make("Parent", &grand.transform());
    parent.transform().SetLocalPosition({0, 1, 3});
    parent.transform().SetLocalEulerAngles({10, 0, 0});
    SceneObject& child = Make("Child", &parent.transform());
    child.transform().SetLocalPosition({1, 2, 3});
    child.transform().SetLocalEulerAngles({0, 30, 20});
    child.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    child.Add<SetNullParentOnStart>();

    // The world pose is taken before the first frame, while the child still hangs under its
    // parent. Afterwards it could no longer be told whether detaching had moved it.
    const Vec3 position = child.transform().position();
    const Quat rotation = child.transform().rotation();
    const Vec3 scale = child.transform().lossyScale();
    Frames(1);

    EXPECT_EQ(child.transform().parent(), nullptr);
    ExpectNear(child.transform().position(), position);
    EXPECT_NEAR(Quat::Angle(child.transform().rotation(), rotation), 0, 1e-2);
    ExpectNear(child.transform().lossyScale(), scale);
    // Without a parent the local scale has to carry the whole world scale: 2 from the grandparent
    // times 1.5 of its own gives 3.
    ExpectNear(child.transform().localScale(), {3, 3, 3});
    EXPECT_EQ(parent.transform().children().size(), 0u);
}

TEST_F(CameraUtilitiesTest, LookAtCameraFollowsTheMainCamera) {
    SceneObject& cam = Make("Main");
    cam.Add<Camera>()->SetMain(true);
    SceneObject& label = Make("Label");
    label.transform().SetPosition({0, 0, 0});
    label.Add<LookAtCamera>();
    for (Vec3 at : {Vec3{0, 0, -10}, Vec3{10, 0, 0}, Vec3{3, 4, 0}}) {
        cam.transform().SetPosition(at);
        Frames(1);
        // The label stands at the origin, so the normalized camera position is also the direction
        // from label to camera. For {3, 4, 0} that is {0.6, 0.8, 0}.
        ExpectNear(label.transform().forward(), at.Normalized());
        EXPECT_NEAR(label.transform().right().y, 0, 1e-4) << "world up stays up";
    }
}

TEST_F(CameraUtilitiesTest, DepthTextureTurnsOnTheDepthPassOfItsCamera) {
    SceneObject& o = Make("FxCamera");
    auto* cam = o.Add<Camera>();
    o.Add<DepthTexture>();
    // Adding the component changes nothing yet; the mode switches during the first frame.
    EXPECT_EQ(cam->depthTextureMode(), DepthTextureMode::None);
    Frames(1);
    EXPECT_EQ(cam->depthTextureMode(), DepthTextureMode::Depth);
}

}  // namespace
