/*
 * Checks the overlap sensor, the ray helper functions and the ray component against small scenes
 * of box colliders. A test builds its objects through the fixture, triggers a query either
 * directly or by stepping frames, then compares the stored result with positions chosen so that
 * the expected distances can be worked out by hand. Sensor and ray component both hold their last
 * result between checks, so the tests that remove a collider also prove when that result is
 * refreshed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/Utilities/SexyOverlap.h"
#include "Tarn/Utilities/TarnRay.h"

using namespace Engine;

namespace SensorsFixture {
class Crate : public Component {};
}  // namespace SensorsFixture

using SensorsFixture::Crate;

namespace {

class SensorsTest : public TarnTests::TarnTest {
protected:
    // The box is centred on p and reaches size / 2 each way, so a default box at z = 4 has its
    // near face at 3.5. The distances in the tests count on this.
    SceneObject& Box(const std::string& name, Vec3 p, float size = 1) {
        SceneObject& o = Make(name);
        o.transform().SetPosition(p);
        o.Add<Collider>()->MakeBox({size, size, size});
        return o;
    }
    // A sensor of radius 3 centred one unit above its object.
    Tarn::SexyOverlap& Sensor(SceneObject& o) {
        // The sphere goes on before the sensor component, so the shape is already there when the
        // component is added.
        o.Add<Collider>()->MakeSphere(3, {0, 1, 0});
        auto* s = o.Add<Tarn::SexyOverlap>();
        s->_layer = LayerMask::Everything();
        return *s;
    }
    static std::vector<std::string> Names(const Tarn::SexyOverlap& s) {
        std::vector<std::string> out;
        // An entry whose collider has been destroyed gives "<gone>" instead of being dereferenced.
        for (const auto& c : s.AllTouched()) out.push_back(c ? c->name() : "<gone>");
        return out;
    }
};

TEST_F(SensorsTest, TheSensorNeverReportsItsOwnObject) {
    SceneObject& self = Make("Self");
    self.Add<Collider>()->MakeBox({1, 1, 1});  // inside its own sphere
    Tarn::SexyOverlap& sensor = Sensor(self);
    // Results now change only through the explicit Cast() calls below.
    sensor._autoCastInUpdate = false;
    // The sphere collider only describes the shape: it is off and out of the world.
    EXPECT_FALSE(self.GetAll<Collider>()[1]->IsInWorld());

    sensor.Cast();
    EXPECT_FALSE(sensor.HasTouch());
    EXPECT_EQ(sensor.Touched(), nullptr);

    // Distances from the sphere's centre at (0, 1, 0) are 1, 2 and 2.2, all under the radius of 3.
    // Outside has its near face at 5.5 and must be left out.
    Box("Near", {0, 1, 1});
    Box("Mid", {0, 1, 2});
    Box("Edge", {2.2f, 1, 0});
    Box("Outside", {0, 1, 6});
    sensor.Cast();
    ASSERT_EQ(sensor.AllTouched().size(), 3u);
    // The same sphere queried directly, with the centre taken through the transform as the
    // sensor's local offset requires. This query does not skip the sensor's own box, hence the
    // filter in the loop.
    const std::vector<Collider*> query = Physics::QuerySphere(self.transform().ToWorld({0, 1, 0}), 3);
    // The query's first other collider is the one reported as touched.
    Collider* firstOther = nullptr;
    for (Collider* c : query)
        if (&c->sceneObject() != &self) {
            firstOther = c;
            break;
        }
    EXPECT_EQ(sensor.Touched(), firstOther);
    EXPECT_TRUE(sensor.HasTouch());
    std::vector<std::string> names = Names(sensor);
    // Sorted because the order of the hits depends on the physics query, and only membership
    // matters here.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Edge", "Mid", "Near"}));
}

TEST_F(SensorsTest, ScaleCapacityAndFrameSpacing) {
    SceneObject& self = Make("Self");
    Tarn::SexyOverlap& sensor = Sensor(self);
    // Five units from the centre, so its near face is at 4.5: beyond a radius of 3 but well within
    // the 6 that an x scale of 2 gives.
    Box("Far", {0, 1, 5});
    sensor.Cast();
    EXPECT_FALSE(sensor.HasTouch());
    // The radius follows the local x scale.
    self.transform().SetLocalScale({2, 1, 1});
    sensor.Cast();
    EXPECT_TRUE(sensor.HasTouch());

    // Only every second frame casts by itself; results stay until the next cast.
    Ptr<SceneObject> far(Scene::FindByName("Far"));
    DestroyNow(far.Get());
    // Automatic casts fall on even frame indices. If the next index is 8, that frame casts and the
    // touch is gone. If it is 7, the old touch survives one more frame. After two frames an even
    // one has passed either way.
    const bool evenNext = (Time::FrameIndex() + 1) % 2 == 0;
    Frames(1);
    EXPECT_EQ(sensor.HasTouch(), !evenNext);
    Frames(1);
    EXPECT_FALSE(sensor.HasTouch());

    // Colliders beyond the buffer are dropped (the capacity is read on enable).
    for (int i = 0; i < 5; ++i) Box(std::string("B").append(std::to_string(i)), {float(i) * 0.2f, 1, 0}, 0.1f);
    // All five small boxes lie between x = 0 and 0.8, inside the sphere, so a count of 2 can only
    // come from the capacity. Switching the object off and on is what makes the new value take
    // effect.
    sensor._collidersCapacity = 2;
    self.SetActive(false);
    self.SetActive(true);
    sensor.Cast();
    EXPECT_EQ(sensor.AllTouched().size(), 2u);
}

TEST_F(SensorsTest, NearestTouchedAndNearestOfType) {
    SceneObject& self = Make("Self");
    Tarn::SexyOverlap& sensor = Sensor(self);
    SceneObject& probe = Make("Probe");
    probe.transform().SetPosition({5, 1, 0});
    // With nothing touched, both lookups return null.
    EXPECT_EQ(sensor.NearestTouched(probe.transform()), nullptr);
    EXPECT_EQ(sensor.NearestTouchedOfType<Crate>(probe.transform()), nullptr);

    SceneObject& left = Box("Left", {-2, 1, 0});
    SceneObject& right = Box("Right", {2, 1, 0});
    SceneObject& middle = Box("Middle", {0, 1, 0});
    auto* leftCrate = left.Add<Crate>();
    middle.Add<Crate>();
    // From the probe at x = 5 the distances are 3 to Right, 5 to Middle and 7 to Left. Right wins
    // overall, but it carries no Crate, so the typed lookup passes on to Middle.
    sensor.Cast();
    EXPECT_EQ(sensor.NearestTouched(probe.transform()), &right.transform());
    EXPECT_EQ(sensor.NearestTouchedOfType<Crate>(probe.transform()), middle.Get<Crate>());
    // No new cast is needed: distances are measured at the time of the call. Left is now 3 away
    // and Middle 5.
    probe.transform().SetPosition({-5, 1, 0});
    EXPECT_EQ(sensor.NearestTouchedOfType<Crate>(probe.transform()), leftCrate);
}

TEST_F(SensorsTest, AverageHitAngleOfFannedRays) {
    SceneObject& eye = Make("Eye");
    // Forward is +z; a quarter turn about the vertical looks along +x.
    const Vec3 quarter = Quat::FromAxisAngle(Vec3::Up(), 90) * Vec3::Forward();
    Box("Ahead", Vec3::Forward() * 5);
    Box("Side", quarter * 5);
    const LayerMask all = LayerMask::Everything();
    // Of the fanned rays, those at 0 and 90 degrees hit, which gives (0 + 90) / 2 = 45. Rays that
    // miss do not enter the mean.
    const std::optional<float> angle = Tarn::Utilities::TarnRay::GetAverageHitAngle(eye.transform(), Vec3::Forward(), 10, all, 4);
    ASSERT_TRUE(angle.has_value());
    EXPECT_FLOAT_EQ(*angle, 45);
    const auto hits = Tarn::Utilities::TarnRay::GetHitAngular(eye.transform(), Vec3::Forward(), 10, all, 4);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->name(), "Ahead");
    EXPECT_EQ(hits[1].collider->name(), "Side");
    EXPECT_TRUE(Tarn::Utilities::TarnRay::IsHitAngular(eye.transform(), Vec3::Forward(), 10, all, 4));
    // The near faces are 4.5 away, so a length of 3 reaches neither box. The result is then empty
    // and not 0, which would be the angle of a hit straight ahead.
    EXPECT_FALSE(Tarn::Utilities::TarnRay::GetAverageHitAngle(eye.transform(), Vec3::Forward(), 3, all, 4).has_value());
    EXPECT_FALSE(Tarn::Utilities::TarnRay::IsHitAngular(eye.transform(), Vec3::Forward(), 10, LayerMask::Nothing(), 4));
}

TEST_F(SensorsTest, RaysDrawGreenToTheHitAndRedOverTheLength) {
    SceneObject& eye = Make("Eye");
    Box("Wall", {0, 0, 4});
    // Clears earlier shapes so that indices 0 and 1 below belong to the two rays cast here.
    Debug::Clear();
    const auto hit = Tarn::Utilities::TarnRay::GetForwardHit(eye.transform(), 10, LayerMask::Everything());
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
    EXPECT_FALSE(Tarn::Utilities::TarnRay::IsHit(eye.transform(), Vec3::Back(), 10, LayerMask::Everything()));
    ASSERT_EQ(Debug::Shapes().size(), 2u);
    EXPECT_EQ(Debug::Shapes()[0].color, Color::Green());
    EXPECT_NEAR(Vec3::Distance(Debug::Shapes()[0].a, Debug::Shapes()[0].b), 3.5f, 1e-3f);
    EXPECT_EQ(Debug::Shapes()[1].color, Color::Red());
    EXPECT_NEAR(Vec3::Distance(Debug::Shapes()[1].a, Debug::Shapes()[1].b), 10, 1e-3f);
    // Pausing for the debugger is harmless without an authoring tool.
    core->raycastDebugPauseEnabled = true;
    EXPECT_TRUE(Tarn::Utilities::TarnRay::IsForwardHit(eye.transform(), 10, LayerMask::Everything()));
}

TEST_F(SensorsTest, TheRayComponentChecksEveryStepOrOnSpacedFrames) {
    SceneObject& eye = Make("Eye");
    auto* ray = eye.Add<Tarn::TarnRay>();
    ray->_layer = LayerMask::Everything();
    ray->_distance = 10;
    Frames(1, 0.02);
    EXPECT_FALSE(ray->IsHit());
    Ptr<SceneObject> wall(&Box("Wall", {0, 0, 4}));
    Frames(1, 0.02);
    EXPECT_TRUE(ray->IsHit());
    EXPECT_EQ(ray->Hit()->collider->name(), "Wall");

    // Every third frame: the wall's removal is seen only on such a frame.
    ray->_checkFramesDelay = 3;
    // The component keeps reporting the hit after the wall is gone, until its next check.
    DestroyNow(wall.Get());
    int framesUntilSeen = 0;
    // The limit of 10 stops the loop if the hit is never cleared.
    while (ray->IsHit() && framesUntilSeen < 10) {
        Frames(1, 0.02);
        ++framesUntilSeen;
    }
    EXPECT_FALSE(ray->IsHit());
    // The loop ends right after the frame that noticed the removal, so the current index is that
    // frame's. Removed at index 4, the wall is missed at 6, after two frames.
    EXPECT_EQ(Time::FrameIndex() % 3, 0u);
    EXPECT_LE(framesUntilSeen, 3);
}

}  // namespace
