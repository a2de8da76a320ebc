/*
 * Checks that pointer presses reach 3D objects through their colliders, and how those objects
 * compete with UI and with each other. Input is queued on the script in screen pixels, Frames
 * plays it back, and Grabber components write what they receive into a shared journal that Take
 * empties for comparison. CastAll is also queried directly, to look at the ordered hits behind
 * those events.
 */
#include <gtest/gtest.h>

#include "Engine/Input/InputScript.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/PointerSystem.h"
#include "UiFixture.h"

using namespace Engine;

namespace {

// Points at the lines of the running fixture, which sets it when built and clears it when
// destroyed. Grabber writes through it unchecked, so it may receive events only while a fixture
// lives.
std::vector<std::string>* journal = nullptr;

// Records the presses, drags and releases it receives, as a unit on the merge board would.
class Grabber : public Component {
public:
    Vec3 grabbedAt;
    void OnPointerDown(const PointerEvent& e) override {
        grabbedAt = e.hit.worldPosition;
        journal->push_back(name() + ".down");
    }
    void OnDrag(const PointerEvent&) override { journal->push_back(name() + ".drag"); }
    void OnPointerUp(const PointerEvent&) override { journal->push_back(name() + ".up"); }
};

using Lines = std::vector<std::string>;

class PhysicsPointerTest : public TestSupport::UiTest {
protected:
    PhysicsPointerTest() { journal = &lines; }
    ~PhysicsPointerTest() override { journal = nullptr; }
    Lines Take() { return std::exchange(lines, {}); }
    // A unit: the handler on the root, the collider on a child body.
    SceneObject& Unit(const std::string& name, Vec3 position) {
        auto& root = Make(name);
        root.transform().SetPosition(position);
        root.Add<Grabber>();
        auto& body = Make(name + "Body", &root.transform());
        body.Add<Collider>()->MakeBox({1, 2, 1});
        return root;
    }
    Lines lines;
};

TEST_F(PhysicsPointerTest, APressOnAColliderReachesItsHandlerThroughTheMainCamera) {
    Camera& cam = MainCamera({0, 0, -10});
    auto& unit = Unit("Unit", {2, 0, 0});
    Vec2 onScreen = cam.WorldToScreen({2, 0, 0}).XY();
    // Press, move and release fall in three successive frames; the 30 pixel move is large enough
    // to count as a drag.
    InputScript::Get().Press(onScreen).Wait().MoveTo(onScreen + Vec2{30, 0}).Wait().Release(onScreen + Vec2{30, 0});
    Frames(3);
    EXPECT_EQ(Take(), (Lines{"Unit.down", "Unit.drag", "Unit.up"}));
    // The ray from the camera at (0, 0, -10) towards (2, 0, 0) enters the front face at z = -0.5.
    TestSupport::ExpectNear(unit.Get<Grabber>()->grabbedAt, {1.9f, 0, -0.5f}, 1e-3f);

    auto hits = PointerSystem::Get().CastAll(onScreen);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object->name(), "UnitBody");
    EXPECT_FALSE(hits[0].isUi);
    Ray ray = cam.RayFromScreen(onScreen);
    // The distance runs from the origin of the picking ray to the entry point. Its x is 1.9
    // because z = -0.5 is 9.5 / 10 of the way to x = 2.
    EXPECT_NEAR(hits[0].distance, Vec3::Distance(ray.origin, {1.9f, 0, -0.5f}), 1e-3f);
    // Nothing but the sky next to it.
    EXPECT_TRUE(PointerSystem::Get().CastAll(Vec2{5, 5}).empty());
}

TEST_F(PhysicsPointerTest, UiAboveTheSceneTakesThePress) {
    Camera& cam = MainCamera({0, 0, -10});
    Unit("Unit", {0, 0, 0});
    Vec2 onScreen = cam.WorldToScreen({0, 0, 0}).XY();
    UiImage& panel = Image("Panel", onScreen - Vec2{50, 50}, {100, 100});
    InputScript::Get().Click(onScreen);
    Frames(3);
    // The panel has no handler, yet the press stops there and is not handed on to the unit behind
    // it.
    EXPECT_TRUE(Take().empty());
    auto hits = PointerSystem::Get().CastAll(onScreen);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "Panel");
    EXPECT_EQ(hits[1].object->name(), "UnitBody");
    panel.SetRaycastTarget(false);
    InputScript::Get().Click(onScreen);
    Frames(3);
    EXPECT_EQ(Take(), (Lines{"Unit.down", "Unit.up"}));
}

TEST_F(PhysicsPointerTest, NearerObjectsComeFirstAndHiddenLayersAreSkipped) {
    Camera& cam = MainCamera({0, 0, -10});
    Unit("Near", {0, 0, 0});
    Unit("Far", {0, 0, 5});
    Vec2 centre = cam.WorldToScreen({0, 0, 0}).XY();
    auto names = [&] {
        Lines out;
        for (const PointerHit& h : PointerSystem::Get().CastAll(centre)) out.push_back(h.object->name());
        return out;
    };
    EXPECT_EQ(names(), (Lines{"NearBody", "FarBody"}));
    // The layer that counts is that of the object with the collider, the body, not that of the
    // root that handles the events.
    Scene::FindByName("NearBody")->SetLayer(LayerMask::kNoQueriesLayer);
    EXPECT_EQ(names(), (Lines{"FarBody"}));
    Scene::FindByName("FarBody")->SetLayer(9);
    cam.SetCullingMask(~LayerMask::Layer(9));
    EXPECT_TRUE(names().empty());
    cam.SetCullingMask(LayerMask::Everything());
    cam.SetFarClip(12);  // the far unit's face is 14.5 away
    EXPECT_TRUE(names().empty());
    cam.SetMain(false);
    // Puts the far unit back in range, so that only the missing main camera can explain the empty
    // list.
    cam.SetFarClip(100);
    EXPECT_TRUE(names().empty());  // no main camera, no 3D hits
}

}  // namespace
