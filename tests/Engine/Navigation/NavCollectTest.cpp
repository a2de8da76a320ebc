/*
 * Builds navigation meshes from colliders and mesh views in a scene, then checks them with
 * nearest-point queries and walking agents. A test puts objects under a surface, calls Build, and
 * asks Walkable whether ground was left at chosen spots. Objects and settings have to be in place
 * before Build, so a test that changes them builds again before it probes. The queries go to
 * Navigation rather than to the surface, so they answer for the mesh in use. The last test runs
 * the same path from JSON content to an agent that walks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Navigation/NavFixture.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Rendering/MeshView.h"

using namespace Engine;

namespace NavTests {
namespace {

// Surfaces that gather their ground from colliders and mesh views.
class NavCollectTest : public NavTest {
protected:
    // `center` is the middle of the box, so the top lies half of size.y higher: a slab 1 thick at
    // y = -0.5 has its top at y = 0. Without a parent the slab is outside the surface's children.
    SceneObject& Slab(const std::string& name, Vec3 center, Vec3 size, Transform* parent = nullptr) {
        auto& o = Make(name, parent);
        o.transform().SetPosition(center);
        o.Add<Collider>()->MakeBox(size);
        return o;
    }
    // Returns the surface unbuilt, so that a test can still add obstacles or change settings
    // before it calls Build. The ground hangs under the surface's object, where collecting from
    // children finds it.
    NavSurface& GroundSurface(float size = 20) {
        auto& s = Surface();
        Slab("Ground", {0, -0.5f, 0}, {size, 1, size}, &s.transform());
        return s;
    }
    // `within` is a reach in three dimensions. Keep it smaller than the obstacle being probed, or
    // ground beside or above that obstacle answers instead.
    static bool Walkable(Vec3 p, float within = 0.3f) { return bool(Navigation::NearestPoint(p, within)); }
};

// An obstacle in the middle of the ground, made by `make` under the surface's object.
struct Obstacle {
    const char* what;
    // Runs after the object was put at (0, 1, 0), so the shape's own coordinates are raised by 1.
    std::function<void(SceneObject&)> make;
};

TEST_F(NavCollectTest, ShapesOfCollidersAndMeshesAreObstacles) {
    const std::vector<Obstacle> obstacles = {
        {"box collider", [](SceneObject& o) { o.Add<Collider>()->MakeBox({2, 3, 2}); }},
        {"sphere collider", [](SceneObject& o) { o.Add<Collider>()->MakeSphere(1.2f); }},
        {"capsule collider", [](SceneObject& o) { o.Add<Collider>()->MakeCapsule(0.8f, 4); }},
        {"lying capsule", [](SceneObject& o) { o.Add<Collider>()->MakeCapsule(0.8f, 4, CapsuleAxis::X); }},
        {"convex collider",
         [](SceneObject& o) {
             // A pyramid whose base lands on the ground at y = 0 and whose tip is at y = 3.5.
             o.Add<Collider>()->MakeConvex({{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}, {0, 2.5f, 0}});
         }},
        {"cube mesh", [](SceneObject& o) { o.transform().SetLocalScale({2, 3, 2}); o.Add<MeshView>()->mesh = PrimitiveShape::Cube; }},
        {"cylinder mesh",
         [](SceneObject& o) { o.transform().SetLocalScale({2, 2, 2}); o.Add<MeshView>()->mesh = PrimitiveShape::Cylinder; }},
    };
    for (const Obstacle& ob : obstacles) {
        SCOPED_TRACE(ob.what);
        auto& s = GroundSurface();
        auto& thing = Make("Obstacle", &s.transform());
        thing.transform().SetPosition({0, 1, 0});
        ob.make(thing);
        ASSERT_TRUE(s.Build());
        EXPECT_FALSE(Walkable({0, 0, 0}, 0.5f));  // under it, and not inside it either
        // A reach of 0.5 covers y = 0.5 to 1.5, so the ground at y = 0 cannot answer here. A hit
        // would mean a floor inside the shape.
        EXPECT_FALSE(Walkable({0, 1, 0}, 0.5f));
        EXPECT_TRUE(Walkable({4, 0, 0}));
        EXPECT_TRUE(Walkable({0, 0, -4}));
        // Each round makes its own surface. Removing it here keeps this round's mesh from
        // answering in the next one.
        DestroyNow(&s.sceneObject());
    }
}

TEST_F(NavCollectTest, AnAgentWalksAroundACollectedBuilding) {
    auto& s = GroundSurface();
    // The wall covers x = -0.5 to 0.5 and z = -6 to 6 on ground that reaches z = 10, so the
    // straight way is blocked and a gap 4 wide is left at either end.
    Slab("Wall", {0, 1, 0}, {1, 2, 12}, &s.transform());
    ASSERT_TRUE(s.Build());
    auto& a = Agent("Walker", {-5, 0, 0});
    ASSERT_TRUE(a.SetDestination({5, 0, 0}));
    bool throughWall = false;
    // RunUntil gives the frame of arrival, counted from 1, or -1 after 900 frames (15 s), so
    // anything above 0 means the walker arrived. The second callback runs after every tick and
    // remembers a single frame spent inside the wall.
    EXPECT_GT(RunUntil([&] { return Flat(Pos(a), {5, 0, 0}) < 0.2f; }, 900,
                       [&] { throughWall |= std::fabs(Pos(a).x) < 0.5f && std::fabs(Pos(a).z) < 6; }),
              0);
    EXPECT_FALSE(throughWall);
}

TEST_F(NavCollectTest, PlacementFollowsPositionRotationAndScale) {
    auto& s = Surface();
    auto& ground = Make("Ground", &s.transform());
    ground.transform().SetPosition({50, 2, 0});
    ground.transform().SetRotation(Quat::FromEuler(0, 45, 0));
    ground.transform().SetLocalScale({10, 1, 2});
    // The offset puts the top of the unit box at the object's own height, y = 2. The scale then
    // stretches it to 10 by 2, without which no point 4 units out would be ground.
    ground.Add<Collider>()->MakeBox({1, 1, 1}, {0, -0.5f, 0});
    ASSERT_TRUE(s.Build());
    // The slab reaches 5 units from its middle along the turned axis, so 4 units is still on it.
    // The same 4 units along plain x end about 2.8 from that axis, while the slab is just 1 wide
    // to each side.
    Vec3 along = Quat::FromEuler(0, 45, 0) * Vec3{4, 0, 0};
    EXPECT_TRUE(Walkable(Vec3{50, 2, 0} + along));
    EXPECT_FALSE(Walkable(Vec3{50, 2, 0} + Vec3{4, 0, 0}));  // the unrotated slab would be there
    EXPECT_FALSE(Walkable({0, 0, 0}));
}

TEST_F(NavCollectTest, ChildrenOrTheWholeSceneOnTheChosenLayers) {
    auto& s = GroundSurface();
    // Made without a parent, so it joins the mesh when the whole scene is collected but not when
    // the children are.
    Slab("Elsewhere", {40, -0.5f, 0}, {10, 1, 10});
    auto& hidden = Slab("On layer 5", {0, -0.5f, 40}, {10, 1, 10}, &s.transform());
    hidden.SetLayer(5);
    ASSERT_TRUE(s.Build());
    EXPECT_TRUE(Walkable({0, 0, 0}));
    EXPECT_FALSE(Walkable({40, 0, 0}));  // not below the surface
    EXPECT_TRUE(Walkable({0, 0, 40}));

    // Layer 5 was part of the default mask, as the probe above shows. Now it alone is taken out.
    s.layers = ~LayerMask::Layer(5);
    ASSERT_TRUE(s.Build());
    EXPECT_FALSE(Walkable({0, 0, 40}));

    // The mask from the step before stays in force: the scene-wide build gains the slab at x = 40
    // but still leaves out the one on layer 5.
    s.collect = NavCollect::Scene;
    ASSERT_TRUE(s.Build());
    EXPECT_TRUE(Walkable({0, 0, 0}));
    EXPECT_TRUE(Walkable({40, 0, 0}));
    EXPECT_FALSE(Walkable({0, 0, 40}));
}

TEST_F(NavCollectTest, MovingAndInactiveThingsAreLeftOut) {
    auto& s = GroundSurface();
    // Each 2-unit cube here is centred at y = 1 and so rests on the ground. Had it been collected,
    // the probe at its foot would find nothing within 0.3.
    auto trigger = [&](Vec3 at) { Slab("Trigger", at, {2, 2, 2}, &s.transform()).Get<Collider>()->SetTrigger(true); };
    trigger({-6, 1, -6});
    auto& falling = Slab("Falling crate", {6, 1, -6}, {2, 2, 2}, &s.transform());
    falling.Add<RigidBody>();
    auto& lift = Slab("Lift", {6, 1, 6}, {2, 2, 2}, &s.transform());
    // The counterpart of the falling crate: a kinematic body stays in the mesh as an obstacle.
    lift.Add<RigidBody>()->SetKinematic(true);
    auto& off = Slab("Switched off", {-6, 1, 6}, {2, 2, 2}, &s.transform());
    off.SetActive(false);
    // A unit standing on the island with its body collider and its model as a child.
    auto& unit = Make("Unit", &s.transform());
    unit.transform().SetPosition({0, 0, 6});
    unit.Add<Collider>()->MakeCapsule(0.5f, 2, CapsuleAxis::Y, {0, 1, 0});
    unit.Add<NavAgent>();
    auto& model = Make("Model", &unit.transform());
    // The model has no NavAgent itself, so it has to be left out because of its parent. Otherwise
    // the unit would cut a hole in the mesh under its own feet.
    model.Add<MeshView>()->mesh = PrimitiveShape::Capsule;
    ASSERT_TRUE(s.Build());
    EXPECT_TRUE(Walkable({-6, 0, -6}));
    EXPECT_TRUE(Walkable({6, 0, -6}));
    EXPECT_FALSE(Walkable({6, 0, 6}, 0.5f));  // a kinematic body is scenery
    EXPECT_TRUE(Walkable({-6, 0, 6}));
    EXPECT_TRUE(Walkable({0, 0, 6}));
    EXPECT_TRUE(unit.Get<NavAgent>()->isOnMesh());
}

TEST_F(NavCollectTest, SourcesPickCollidersOrMeshes) {
    auto& s = Surface();
    Slab("Collider ground", {0, -0.5f, 0}, {10, 1, 10}, &s.transform());
    auto& meshGround = Make("Mesh ground", &s.transform());
    meshGround.transform().SetPosition({20, 0, 0});
    meshGround.transform().SetLocalScale({10, 1, 10});
    meshGround.Add<MeshView>()->mesh = PrimitiveShape::Plane;
    struct Case {
        NavSources sources;
        bool colliders, meshes;
    };
    // The same surface is built again for each case, so ground kept from an earlier build would
    // fail the later ones. At least one of the two grounds remains each time, which gives Build
    // something to work on.
    for (Case c : {Case{NavSources::Both, true, true}, Case{NavSources::Colliders, true, false},
                   Case{NavSources::Meshes, false, true}}) {
        SCOPED_TRACE(int(c.sources));
        s.sources = c.sources;
        ASSERT_TRUE(s.Build());
        EXPECT_EQ(Walkable({0, 0, 0}), c.colliders);
        EXPECT_EQ(Walkable({20, 0, 0}), c.meshes);
    }
}

TEST_F(NavCollectTest, ABadAreaIsReportedAndBuildsNothing) {
    auto& s = GroundSurface();
    s.area = 16;
    EXPECT_FALSE(s.Build());
    // The message has to name the bad value, and it has to be logged once.
    EXPECT_EQ(log.Count(LogLevel::Error, "area 16"), 1);
    EXPECT_FALSE(Navigation::HasMesh());
    // The same surface builds once its area is valid. The ground then carries area 3 and is no
    // longer found under area 0.
    s.area = 3;
    ASSERT_TRUE(s.Build());
    EXPECT_TRUE(Navigation::NearestPoint({0, 0, 0}, 0.3f, Navigation::Area(3)));
    EXPECT_FALSE(Navigation::NearestPoint({0, 0, 0}, 0.3f, Navigation::Area(0)));
}

// A level authored as content: an island surface over a collider, a wall, and a unit.
const char* kLevel = R"({
  "name": "Level",
  "children": [
    {"name": "Island", "components": [{"$type": "NavSurface", "agentRadius": 0.5, "collect": "Children",
                                       "sources": "Colliders", "area": 1}],
     "children": [
       {"name": "Ground", "position": [0, -0.5, 0],
        "components": [{"$type": "Collider", "shape": "Box", "size": [20, 1, 20]}]},
       {"name": "Wall", "position": [0, 1, 0],
        "components": [{"$type": "Collider", "shape": "Box", "size": [1, 2, 12]}]}]},
    {"name": "Unit", "position": [-5, 0, 0],
     "components": [{"$type": "NavAgent", "speed": 2, "acceleration": 50, "turnSpeed": 720, "radius": 0.4,
                     "height": 1.8, "stopDistance": 0.5, "avoidance": "Low", "avoidancePriority": 9999}]}]
})";

TEST_F(NavCollectTest, AnAuthoredLevelBuildsAndItsUnitWalks) {
    Scene aside("Aside", false);
    SceneObject& authored = ContentLoader::ReadTree(kLevel, "Level.json", aside);
    // The tree is read into a scene of its own, and the copy made from it is what the test builds
    // and walks.
    SceneObject& level = Instantiate(authored);
    auto* surface = level.FindInChildren<NavSurface>();
    auto* unit = level.FindInChildren<NavAgent>();
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->avoidance(), NavAvoidance::Low);
    EXPECT_EQ(unit->avoidancePriority(), 9999);
    // An exact comparison works because 0.5 has an exact float value.
    EXPECT_EQ(unit->stopDistance(), 0.5f);
    ASSERT_TRUE(surface->Build());
    EXPECT_TRUE(Navigation::NearestPoint({3, 0, 3}, 0.3f, Navigation::Area(1)));
    EXPECT_TRUE(unit->isOnMesh());
    ASSERT_TRUE(unit->SetDestination({5, 0, 0}));
    float fastest = 0;
    bool throughWall = false;
    // Standing still is not enough, since the unit also starts at rest, 10 units away. The limit
    // of 1 is looser than the stop distance, so a unit that halts too early ends the run and fails
    // the last check. At speed 2 the detour of roughly 17 units takes about 9 of the 15 seconds.
    int frames = RunUntil([&] { return unit->velocity().Length() == 0 && Flat(Pos(*unit), {5, 0, 0}) < 1; }, 900, [&] {
        fastest = std::max(fastest, unit->velocity().Length());
        throughWall |= std::fabs(Pos(*unit).x) < 0.5f && std::fabs(Pos(*unit).z) < 6;
    });
    EXPECT_GT(frames, 0);
    // Checks both ways: the unit has to reach its authored speed of 2 and must not exceed it.
    EXPECT_NEAR(fastest, 2, 0.05f);
    EXPECT_FALSE(throughWall);
    // The authored stop distance is the most that may be left to the goal.
    EXPECT_LE(Flat(Pos(*unit), {5, 0, 0}), 0.5f);
}

}  // namespace
}  // namespace NavTests
