/*
 * Checks how a camera maps between screen pixels and world points, where its aspect ratio comes
 * from, which camera counts as the main one, and which field-of-view values the content checker
 * refuses. Screen points carry pixels in x and y, counted from the bottom left, and the depth
 * along the view in z. The expected numbers rest on a 720 x 1280 screen, except where a test
 * resizes the screen or renders to a texture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderTarget.h"
#include "Engine/UI/Screen.h"
#include "Support/EngineFixture.h"
#include "Support/TempDir.h"

using namespace Engine;

namespace {

class CameraTest : public TestSupport::EngineTest {
protected:
    // The scene object owns the camera, so the reference is valid only until that object is
    // destroyed.
    Camera& MakeCamera(const std::string& name, bool main = true) {
        auto& o = Make(name);
        auto* c = o.Add<Camera>();
        c->SetMain(main);
        return *c;
    }
};

void ExpectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, ScreenAndWorldConversionsInvertEachOther) {
    struct Case {
        CameraProjection projection;
        Vec3 position, euler;
    };
    const Case cases[] = {
        {CameraProjection::Perspective, {0, 0, 0}, {0, 0, 0}},
        {CameraProjection::Perspective, {3, 12, -20}, {35, 120, 0}},
        {CameraProjection::Orthographic, {0, 0, 0}, {0, 0, 0}},
        {CameraProjection::Orthographic, {-4, 8, 5}, {60, -30, 10}},
    };
    // One camera goes through all the rows, so each change of projection and pose has to show in
    // the next conversion, with nothing left over from the row before.
    Camera& cam = MakeCamera("Cam");
    cam.SetFieldOfView(50);
    cam.SetOrthographicSize(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.projection));
        cam.SetProjection(c.projection);
        cam.transform().SetPositionAndRotation(c.position, Quat::FromEuler(c.euler));
        for (Vec3 screen : {Vec3{0, 0, 5}, Vec3{360, 640, 12}, Vec3{700, 100, 0.5f}, Vec3{123, 1200, 300}}) {
            Vec3 world = cam.ScreenToWorld(screen);
            // The tolerance grows with depth, as float error does: 0.002 up to a depth of 1, and
            // 0.6 at a depth of 300.
            ExpectNear(cam.WorldToScreen(world), screen, 2e-3f * std::max(1.0f, screen.z));
            // The ray through a screen point passes through every world point seen there.
            Ray ray = cam.RayFromScreen(Vec2{screen.x, screen.y});
            // The dot product is the distance along the ray to the point closest to world, which
            // holds only for a direction of unit length. If world lies on the ray, At gives it
            // back.
            Vec3 onRay = ray.At(Vec3::Dot(world - ray.origin, ray.direction));
            ExpectNear(onRay, world, 2e-3f * std::max(1.0f, screen.z));
            // Rays start on the near plane, not at the camera's position, so the origin's depth is
            // nearClip.
            ExpectNear(cam.WorldToScreen(ray.origin), {screen.x, screen.y, cam.nearClip()}, 1e-2f);
        }
    }
}

TEST_F(CameraTest, ProjectsTheWayTheViewLooks) {
    Camera& cam = MakeCamera("Cam");
    cam.transform().SetPosition({0, 0, -10});
    // Straight ahead lands in the screen's centre; +X to the right, +Y up.
    ExpectNear(cam.WorldToScreen({0, 0, 0}), {360, 640, 10}, 1e-3f);
    Vec3 right = cam.WorldToScreen({1, 0, 0});
    Vec3 up = cam.WorldToScreen({0, 1, 0});
    EXPECT_GT(right.x, 360);
    EXPECT_GT(up.y, 640);
    EXPECT_LT(cam.WorldToScreen({0, 0, -20}).z, 0);  // behind
    // The top edge at distance d is d * tan(fov / 2) above the axis.
    float top = 10 * std::tan(30 * 3.14159265f / 180);
    // With a half angle of 30° and a distance of 10 the edge is at y = 5.77, which maps to the top
    // of the 1280 pixel high screen.
    EXPECT_NEAR(cam.WorldToScreen({0, top, 0}).y, 1280, 1e-2f);

    Ray centre = cam.RayFromScreen(Vec2{360, 640});
    ExpectNear(centre.direction, {0, 0, 1}, 1e-5f);
    cam.SetProjection(CameraProjection::Orthographic);
    cam.SetOrthographicSize(5);
    // The orthographic size is half the visible height, so y = 5 is the top edge whatever the
    // depth.
    EXPECT_NEAR(cam.WorldToScreen({0, 5, 3}).y, 1280, 1e-3f);
    // Even from the screen's corner the ray runs parallel to the view, unlike in perspective.
    ExpectNear(cam.RayFromScreen(Vec2{0, 0}).direction, {0, 0, 1}, 1e-6f);
}

TEST_F(CameraTest, AspectComesFromOverrideTargetOrScreen) {
    Camera& cam = MakeCamera("Cam");
    Screen::SetSize(1000, 500);
    EXPECT_FLOAT_EQ(cam.aspect(), 2);
    auto texture = std::make_unique<RenderTarget>();
    texture->Resize(256, 512);
    // The camera gets a plain pointer and does not own the texture. It is cleared again below,
    // before the end of the test destroys the texture.
    cam.SetTargetTexture(texture.get());
    EXPECT_FLOAT_EQ(cam.aspect(), 0.5f);
    EXPECT_EQ(cam.pixelSize(), Vec2(256, 512));
    // Screen conversions then work in the texture's pixels.
    EXPECT_NEAR(cam.WorldToScreen(cam.transform().forward() * 10).x, 128, 1e-3f);
    // An explicit aspect wins over the texture's 256 / 512 = 0.5.
    cam.SetAspect(1.25f);
    EXPECT_FLOAT_EQ(cam.aspect(), 1.25f);
    // Both the override and the texture have to go before the screen's 1000 / 500 counts again.
    cam.ResetAspect();
    cam.SetTargetTexture(nullptr);
    EXPECT_FLOAT_EQ(cam.aspect(), 2);
}

TEST_F(CameraTest, MainIsTheFirstLiveCameraWithTheMainFlag) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& other = MakeCamera("Other", false);
    Camera& first = MakeCamera("First");
    Camera& second = MakeCamera("Second");
    EXPECT_EQ(Camera::Main(), &first);
    // A disabled camera and one on an inactive object both stop counting as live. With First and
    // Second out, Other is no fallback, because it lacks the flag.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    other.SetMain(true);
    EXPECT_EQ(Camera::Main(), &other);
    DestroyNow(&other.sceneObject());
    EXPECT_EQ(Camera::Main(), nullptr);
    // First kept its main flag while it was disabled, so enabling it is enough to make it the main
    // camera again.
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);
}

// Content writes the angle as it is (code goes through the clamping setter): the checker refuses a
// perspective camera whose angle leaves nothing to project, and lets an orthographic one be.
TEST_F(CameraTest, TheContentCheckerRefusesAFieldOfViewThatCannotProject) {
    TestSupport::TempDir dir;
    // The values sit on and beside the limits: 0, 180 and -30 are refused in perspective, while
    // 0.5 and 179 pass. Map has 0 as well but is orthographic.
    dir.Write("Templates/Cameras.json", R"({"name": "Cameras", "children": [
      {"name": "Shut", "components": [{"$type": "Camera", "fieldOfView": 0}]},
      {"name": "Flat", "components": [{"$type": "Camera", "fieldOfView": 180}]},
      {"name": "Behind", "components": [{"$type": "Camera", "fieldOfView": -30}]},
      {"name": "Wide", "components": [{"$type": "Camera", "fieldOfView": 179}]},
      {"name": "Narrow", "components": [{"$type": "Camera", "fieldOfView": 0.5}]},
      {"name": "Map", "components": [{"$type": "Camera", "projection": "Orthographic", "fieldOfView": 0}]}]})");
    // Only problems that mention fieldOfView are kept, so other findings about this small file
    // cannot disturb the count.
    std::vector<std::string> refused;
    for (const std::string& p : ContentLoader::Check(dir.str()))
        if (p.find("fieldOfView") != std::string::npos) refused.push_back(p);
    // Exactly three means that Wide, Narrow and Map were let through.
    ASSERT_EQ(refused.size(), 3u) << ::testing::PrintToString(refused);
    for (const char* name : {"Shut", "Flat", "Behind"})
        EXPECT_TRUE(std::any_of(refused.begin(), refused.end(), [&](const std::string& p) {
            // A message has to name both the object and its file, so that the author of the
            // content can find the place.
            return p.find(name) != std::string::npos && p.find("Cameras.json") != std::string::npos;
        })) << name;
}

}  // namespace
