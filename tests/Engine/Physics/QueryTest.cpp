/*
 * Casts rays and runs sphere queries against boxes, spheres, capsules and convex meshes at known
 * positions, and compares the hits with distances worked out by hand. Each test builds its
 * colliders through the fixture's helpers and queries straight away, so transform, layer and
 * enabled changes have to count without a simulation step in between. Boxes made without a size
 * are one unit wide, which puts a face half a unit before the box's position. The last test sets
 * colliders and bodies up through reflected fields, and is the one that steps the simulation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "PhysicsFixture.h"

using namespace Engine;
using PhysicsTests::PhysicsTest;

namespace {

class QueryTest : public PhysicsTest {};

// Keeps the order of the query result, so a comparison can check order as well as membership. Each
// pointer is dereferenced, so the list must hold no null entry.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->name());
    return out;
}

TEST_F(QueryTest, RayPicksTheNearestOfSeveralShapesWithPointNormalAndDistance) {
    // Made far to near, so neither creation order nor object ids decide.
    auto& far = Box("Far", {0, 0, 12});
    auto& capsule = Make("Capsule");
    capsule.transform().SetPosition({0, 0, 8});
    capsule.Add<Collider>()->MakeCapsule(0.5f, 3);
    Sphere("Near", {0, 0, 5}, 1);

    // The ray enters the sphere of radius 1 at z = 5 - 1 = 4, and the normal points back towards
    // the ray's origin.
    auto hit = Physics::CastRay(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Near");
    EXPECT_NEAR(hit->distance, 4, 1e-4);
    EXPECT_NEAR(hit->point.z, 4, 1e-4);
    EXPECT_NEAR(hit->normal.z, -1, 1e-4);
    EXPECT_EQ(hit->sceneObject()->name(), "Near");

    // All hits come nearest first: 4, then 8 - 0.5 = 7.5 on the capsule's side, then 12 - 0.5 =
    // 11.5 on the far box. The size is asserted first because the lines after it index into the
    // list.
    auto all = Physics::CastRayAll(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].collider->name(), "Capsule");
    EXPECT_NEAR(all[1].distance, 7.5f, 1e-4);
    EXPECT_EQ(all[2].collider->name(), "Far");
    EXPECT_NEAR(all[2].distance, 11.5f, 1e-4);
    (void)far;
}

TEST_F(QueryTest, RayHonoursMaxDistanceAndLayerMasks) {
    auto& a = Box("A", {0, 0, 3});
    Box("B", {0, 0, 6});
    // Only A moves to layer 8, so a mask without that layer lets the ray pass through A and reach
    // B.
    a.SetLayer(8);
    Ray ray({0, 0, 0}, {0, 0, 1});

    struct Case {
        float maxDistance;
        LayerMask mask;
        const char* expected;  // nullptr: no hit
    };
    // B's face is at 6 - 0.5 = 5.5, so with A masked out a length of 100 reaches it and 5.4 falls
    // short.
    const Case cases[] = {
        {100, LayerMask::DefaultQuery(), "A"},
        {2.4f, LayerMask::DefaultQuery(), nullptr},  // A's face is 2.5 away
        {2.6f, LayerMask::DefaultQuery(), "A"},
        {100, ~LayerMask::Layer(8), "B"},
        {5.4f, ~LayerMask::Layer(8), nullptr},
        {100, LayerMask::Layer(8), "A"},
        {100, LayerMask::Nothing(), nullptr},
    };
    for (const Case& c : cases) {
        auto hit = Physics::CastRay(ray, c.maxDistance, c.mask);
        SCOPED_TRACE(std::to_string(c.maxDistance) + " mask " + std::to_string(c.mask.bits));
        if (!c.expected) {
            EXPECT_FALSE(hit);
        } else {
            // Leaves the test here when there is no hit, since the next line dereferences the
            // result.
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->collider->name(), c.expected);
        }
    }
    // The reserved layer is left out of the default mask only.
    a.SetLayer(LayerMask::kNoQueriesLayer);
    // A is still the nearer box. The default mask skips it and finds B, while a mask of every
    // layer finds A again.
    EXPECT_EQ(Physics::CastRay(ray)->collider->name(), "B");
    EXPECT_EQ(Physics::CastRay(ray, 100, LayerMask::Everything())->collider->name(), "A");
}

TEST_F(QueryTest, RayHitsARotatedScaledBoxOnItsTurnedFace) {
    auto& box = Box("Box", {5, 0, 0}, {2, 2, 2});
    box.transform().SetRotation(Quat::FromEuler(0, 45, 0));
    // From the side the box shows an edge at x = 5 - sqrt(2).
    auto hit = Physics::CastRay(Ray({0, 0, 0}, {1, 0, 0}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5 - std::sqrt(2.0f), 1e-4);

    // Just above the edge's line the ray meets one of the faces, whose normal is turned by 45°.
    hit = Physics::CastRay(Ray({0, 0, 0.5f}, {1, 0, 0}));
    ASSERT_TRUE(hit);
    // At z = 0.5 the 45° face has receded by the same 0.5 along x, so the distance is 5 - 1.414 +
    // 0.5 = 4.086.
    EXPECT_NEAR(hit->distance, 5 - std::sqrt(2.0f) + 0.5f, 1e-4);
    EXPECT_NEAR(hit->normal.x, -std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(hit->normal.z, std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(hit->normal.y, 0, 1e-4);

    // World scale stretches the shape: 2 units wide times 3.
    box.transform().SetRotation(Quat::Identity());
    // The rotation is reset first so that the stretch runs along the ray. The half width grows
    // from 1 to 3, which puts the face at x = 5 - 3 = 2.
    box.transform().SetLocalScale({3, 1, 1});
    hit = Physics::CastRay(Ray({0, 0, 0}, {1, 0, 0}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2, 1e-4);
}

TEST_F(QueryTest, QueriesSeeTransformWritesAndEnabledStateWithoutAFrame) {
    auto& box = Box("Box", {0, 0, 5});
    Ray ray({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(Physics::CastRay(ray));
    box.transform().SetPosition({3, 0, 5});
    EXPECT_FALSE(Physics::CastRay(ray));
    box.transform().SetPosition({0, 0, 9});
    ASSERT_TRUE(Physics::CastRay(ray));
    EXPECT_NEAR(Physics::CastRay(ray)->distance, 8.5f, 1e-4);

    // Moving a parent moves the collider of the child.
    auto& parent = Make("Parent");
    // The box is attached before the parent moves, so the shift of -4 carries it from z = 9 to 5
    // and its face to 4.5.
    box.transform().SetParent(&parent.transform());
    parent.transform().SetPosition({0, 0, -4});
    EXPECT_NEAR(Physics::CastRay(ray)->distance, 4.5f, 1e-4);

    box.Get<Collider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::CastRay(ray));
    box.Get<Collider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::CastRay(ray));
    // The collider itself stays enabled here; an inactive parent alone is enough to take it out of
    // queries.
    parent.SetActive(false);
    EXPECT_FALSE(Physics::CastRay(ray));
}

TEST_F(QueryTest, RayIgnoresCollidersAroundItsOriginAndTriggersWhenAsked) {
    // The box reaches from -1 to 1 on each axis, so the ray starts inside it. Neither its entry
    // nor its exit face at z = 1 may be reported.
    Box("Around", {0, 0, 0}, {2, 2, 2});
    auto& trigger = Box("Trigger", {0, 0, 4});
    trigger.Get<Collider>()->SetTrigger(true);
    Sphere("Wall", {0, 0, 8});
    Ray ray({0, 0, 0}, {0, 0, 1});

    EXPECT_EQ(Physics::CastRay(ray)->collider->name(), "Trigger");
    EXPECT_EQ(Physics::CastRay(ray, 100, LayerMask::DefaultQuery(), TriggerQuery::Ignore)->collider->name(), "Wall");
    // The global switch decides for calls that pass no TriggerQuery. An explicit Include or Ignore
    // wins over it, as the last check shows.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics::CastRay(ray)->collider->name(), "Wall");
    EXPECT_EQ(Physics::CastRay(ray, 100, LayerMask::DefaultQuery(), TriggerQuery::Include)->collider->name(), "Trigger");
}

TEST_F(QueryTest, RayHitsConvexMeshAndCapsuleFromTheSide) {
    auto& hull = Make("Hull");
    hull.transform().SetPosition({0, 0, 6});
    // A square pyramid, apex up.
    hull.Add<Collider>()->MakeConvex({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 2, 0}});
    auto hit = Physics::CastRay(Ray({0, 0.5f, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Hull");
    // At height 0.5 of 2 the pyramid has narrowed by a quarter, so its half width is 0.75 and the
    // sloped face is met at z = 5.25.
    EXPECT_NEAR(hit->distance, 6 - 0.75f, 0.02);

    auto& cap = Make("Cap");
    cap.transform().SetPosition({0, 5, 0});
    // The length of 4 includes both round ends, so the capsule spans x from -2 to 2 and a ray from
    // x = -10 travels 8 units.
    cap.Add<Collider>()->MakeCapsule(0.5f, 4, CapsuleAxis::X);
    // Along the axis the ray meets the rounded end: 5 - 2 units away.
    hit = Physics::CastRay(Ray({-10, 5, 0}, {1, 0, 0}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8, 1e-4);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4);
    // Across the body, 0.5 from the axis.
    hit = Physics::CastRay(Ray({1.2f, 0, 0}, {0, 1, 0}));
    ASSERT_TRUE(hit);
    // The straight part of the body runs to x = 1.5, so at x = 1.2 the ray meets the side and not
    // a cap. The distance is 5 - 0.5 and the normal points straight down.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4);
    EXPECT_NEAR(hit->normal.y, -1, 1e-4);
}

TEST_F(QueryTest, SphereQueryFindsExactlyTheCollidersWithinTheSphere) {
    // Each shape's nearest surface is at the listed distance from the origin.
    Box("BoxIn", {2.4f, 0, 0});      // face at 1.9
    Box("BoxOut", {-2.6f, 0, 0});    // face at 2.1
    Sphere("SphereIn", {0, 2.9f, 0}, 1);   // surface at 1.9
    Sphere("SphereOut", {0, -3.1f, 0}, 1);  // 2.1
    Box("CornerIn", {1.9f, 1.9f, 0});    // nearest corner (1.4, 1.4, 0): 1.98
    Box("CornerOut", {2.0f, 2.0f, 0});   // nearest corner (1.5, 1.5, 0): 2.12
    auto& cap = Make("CapsuleIn");
    cap.Add<Collider>()->MakeCapsule(0.5f, 10, CapsuleAxis::X);
    cap.transform().SetPosition({0, 0, 2.45f});  // surface at 1.95

    auto found = Names(Physics::QuerySphere({0, 0, 0}, 2));
    // Sorted because this test is about which colliders are found, not about their order.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"BoxIn", "CapsuleIn", "CornerIn", "SphereIn"}));

    // A sphere entirely inside a big box still finds it.
    Box("Room", {50, 0, 0}, {10, 10, 10});
    // The walls are 5 units from the centre, so a sphere of 0.1 touches no surface; the box is
    // found by its volume.
    EXPECT_EQ(Names(Physics::QuerySphere({50, 0, 0}, 0.1f)), (std::vector<std::string>{"Room"}));
}

TEST_F(QueryTest, SphereQueryOrdersNearestFirstAndFillsABufferWithTheNearest) {
    // Created out of order, so the expected A, B, C can come only from distance.
    Sphere("C", {3, 0, 0}, 0.5f);
    Sphere("A", {1, 0, 0}, 0.5f);
    Sphere("B", {2, 0, 0}, 0.5f);
    Box("Layered", {0, 1, 0}).SetLayer(9);
    EXPECT_EQ(Names(Physics::QuerySphere({0, 0, 0}, 4, ~LayerMask::Layer(9))),
              (std::vector<std::string>{"A", "B", "C"}));

    std::array<Collider*, 2> buffer{};
    // The buffer overload returns how many entries it wrote. Three spheres match but only two
    // slots exist, so the nearest two are kept and C is dropped.
    int n = Physics::QuerySphere({0, 0, 0}, 4, buffer, ~LayerMask::Layer(9));
    ASSERT_EQ(n, 2);
    EXPECT_EQ(buffer[0]->name(), "A");
    EXPECT_EQ(buffer[1]->name(), "B");
    std::array<Collider*, 8> big{};
    // Without the mask the box on layer 9 counts too, which makes four. The nearest surfaces are
    // 0.5 away, so the radius of 0.2 in the next check finds nothing.
    EXPECT_EQ(Physics::QuerySphere({0, 0, 0}, 4, big), 4);
    EXPECT_EQ(Physics::QuerySphere({0, 0, 0}, 0.2f, big), 0);
}

TEST_F(QueryTest, SphereQueryAgainstAConvexMesh) {
    auto& hull = Make("Hull");
    hull.Add<Collider>()->MakeConvex({{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                      {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}});
    EXPECT_EQ(Physics::QuerySphere({2.5f, 0, 0}, 1.6f).size(), 1u);  // the face is 1.5 away
    EXPECT_EQ(Physics::QuerySphere({2.5f, 0, 0}, 1.4f).size(), 0u);
    // The sphere lies wholly inside the hull, 0.9 short of its faces, and must still count as
    // touching it.
    EXPECT_EQ(Physics::QuerySphere({0, 0, 0}, 0.1f).size(), 1u);
}

TEST_F(QueryTest, ColliderReportsItsShapeAndWorldBounds) {
    auto& o = Make("Cap");
    o.transform().SetPosition({1, 2, 3});
    o.transform().SetLocalScale({2, 2, 2});
    auto* c = o.Add<Collider>();
    c->MakeCapsule(0.5f, 3, CapsuleAxis::Z, {0, 1, 0});
    EXPECT_EQ(c->shape(), ColliderShape::Capsule);
    // The scale of 2 applies to the centre offset as well as to the size: y is 2 + 1 * 2 = 4, the
    // length along z is 3 * 2 = 6, and the width along x is 2 * 0.5 * 2 = 2.
    Box3 b = c->bounds();
    EXPECT_NEAR(b.center.y, 4, 1e-5);
    EXPECT_NEAR(b.Size().z, 6, 1e-5);
    EXPECT_NEAR(b.Size().x, 2, 1e-5);
    EXPECT_NEAR(c->worldCenter().y, 4, 1e-5);
}

}  // namespace

namespace {

// Writes a field the way content loading does: by name through the reflection registry.
template <class T, class V>
void SetField(Engine::Object& o, const char* name, V value) {
    // T must be the field's exact type, because the cast below is unchecked. The value goes
    // straight into memory and passes no setter. A failed assertion returns from this helper only,
    // not from the calling test.
    const Engine::FieldInfo* f = o.Type().FindField(name);
    ASSERT_NE(f, nullptr) << name;
    *static_cast<T*>(f->Address(&o)) = value;
}

TEST_F(QueryTest, AuthoredFieldsConfigureCollidersAndBodies) {
    // Created inactive, so that shape, radius, centre and body settings are all in place before
    // SetActive(true) puts them to use.
    auto& o = Make("Authored", nullptr, false);
    o.transform().SetPosition({0, 0, 10});
    auto* c = o.Add<Collider>();
    SetField<ColliderShape>(*c, "shape", ColliderShape::Sphere);
    SetField<float>(*c, "radius", 2.0f);
    SetField<Vec3>(*c, "center", Vec3{0, 0, -1});
    auto* b = o.Add<RigidBody>();
    SetField<bool>(*b, "isKinematic", true);
    SetField<BodyLock>(*b, "constraints", BodyLock::PositionY);
    o.SetActive(true);

    auto hit = Physics::CastRay(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    // The centre offset moves the sphere to z = 9, and its radius of 2 brings the surface to 7.
    EXPECT_NEAR(hit->distance, 7, 1e-4);
    EXPECT_TRUE(b->isKinematic());
    Steps(5);
    EXPECT_EQ(o.transform().position().z, 10);  // kinematic: gravity does not move it
    EXPECT_EQ(ValueTypeOf<ColliderShape>().EnumEntries().size(), 5u);  // box, sphere, capsule, convex and triangle mesh
    // Compares pointers: both lookups must return the very same field entry, so CharacterBody
    // shares the one from Collider instead of having its own.
    EXPECT_EQ(TypeInfo::Find("CharacterBody")->FindField("radius"), TypeInfo::Find("Collider")->FindField("radius"));
}

}  // namespace
