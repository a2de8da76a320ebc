/*
 * Checks which contact callbacks arrive, on which side and how often, as colliders touch, part,
 * get disabled or are destroyed. ContactLog components write each callback as a line into the
 * fixture's shared list, and the tests compare that list after running steps. Taking the list also
 * empties it, so every phase of a test sees just its own events. The two sides of one contact may
 * report in either order, which is why most comparisons sort first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Core/Register.h"
#include "PhysicsFixture.h"

using namespace Engine;
using PhysicsTests::ContactLog;
using PhysicsTests::PhysicsTest;

namespace {

using Lines = std::vector<std::string>;

class ContactTest : public PhysicsTest {
protected:
    // The log borrows the fixture's list, so several logs in one test write into a single sequence
    // in the order of their callbacks.
    ContactLog& Log(SceneObject& o) {
        auto* l = o.Add<ContactLog>();
        l->lines = &lines;
        return *l;
    }
    // The exchange leaves the list empty, which also rearms loops that run until the first line
    // appears.
    Lines Take() { return std::exchange(lines, {}); }
    // The two sides of one contact in either order.
    Lines TakeSorted() {
        Lines l = Take();
        std::sort(l.begin(), l.end());
        return l;
    }
    // Leaves the list as it is, unlike Take, so several counts can look at the same events.
    int Count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }
    Lines lines;
};

TEST_F(ContactTest, BodyPassingThroughATriggerEntersAndExitsOnceOnBothSides) {
    // The gate reaches 0.25 from z = 0 and the boat's radius is 0.5, so they overlap while the
    // boat is within 0.75 of the centre. Sixty moves of 0.1 take it from -3 to 3, in one side and
    // out the other.
    auto& gate = Box("Gate", {0, 0, 0}, {2, 2, 0.5f});
    gate.Get<Collider>()->SetTrigger(true);
    auto& boat = Sphere("Boat", {0, 0, -3}, 0.5f);
    Body(boat, true);
    Log(gate);
    Log(boat);

    for (int i = 0; i < 60; ++i) {
        boat.transform().Move({0, 0, 0.1f}, Space::World);
        Steps(1);
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 2) == (Lines{"Gate:enter:Boat", "Boat:enter:Gate"}) ||
                  Lines(lines.begin(), lines.begin() + 2) == (Lines{"Boat:enter:Gate", "Gate:enter:Boat"}),
              true);
    // Both enters must come before both exits; only the order inside each pair is free.
    std::sort(lines.begin() + 2, lines.end());
    EXPECT_EQ(Lines(lines.begin() + 2, lines.end()), (Lines{"Boat:exit:Gate", "Gate:exit:Boat"}));
}

TEST_F(ContactTest, TriggerBetweenTwoStaticCollidersReportsNothing) {
    auto& zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
    zone.Get<Collider>()->SetTrigger(true);
    // Neither object has a RigidBody. The rock travels from z = -6 to 6, right through the zone,
    // and still no enter or exit may be reported.
    auto& rock = Sphere("Rock", {0, 0, -6});
    Log(zone);
    for (int i = 0; i < 12; ++i) {
        rock.transform().Move({0, 0, 1}, Space::World);
        Steps(1);
    }
    EXPECT_TRUE(Take().empty());
}

TEST_F(ContactTest, DynamicBodyFallingOnGroundBeginsOnceWithUpwardNormal) {
    auto& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& crate = Box("Crate", {0, 2, 0});
    Body(crate);
    auto& crateLog = Log(crate);
    auto& groundLog = Log(ground);

    Steps(150);  // falls, lands and rests
    EXPECT_EQ(TakeSorted(), (Lines{"Crate:hit:Ground", "Ground:hit:Crate"}));
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);

    ASSERT_EQ(crateLog.begins.size(), 1u);
    const Contact& c = crateLog.begins[0];
    EXPECT_EQ(c.sceneObject, &ground);
    EXPECT_EQ(c.thisCollider, crate.Get<Collider>());
    ASSERT_GT(c.pointCount, 0);
    for (const ContactPoint& p : c.Points()) {
        // The normal points towards the side that receives the contact: up for the crate here,
        // down for the ground below.
        EXPECT_NEAR(p.normal.y, 1, 1e-3);
        EXPECT_NEAR(p.point.y, 0, 0.05f);
    }
    EXPECT_LT(c.relativeVelocity.y, -1);  // it was falling onto the ground
    ASSERT_EQ(groundLog.begins.size(), 1u);
    EXPECT_NEAR(groundLog.begins[0].points[0].normal.y, -1, 1e-3);
    EXPECT_EQ(groundLog.begins[0].rigidBody, crate.Get<RigidBody>());

    // Lifting it off ends the contact once.
    crate.Get<RigidBody>()->SetKinematic(true);
    crate.transform().SetPosition({0, 5, 0});
    Steps(3);
    EXPECT_EQ(TakeSorted(), (Lines{"Crate:unhit:Ground", "Ground:unhit:Crate"}));
}

TEST_F(ContactTest, KinematicOrBodilessColliderMovedByCodeHitsStaticColliders) {
    // The island's near face is at z = 7 and the boat's front is 0.5 ahead of its centre, so they
    // touch at z = 6.5, after 26 moves of 0.25. A report one step late would leave the boat at
    // 6.75 and fail the 6.6 limit.
    auto& island = Box("Island", {0, 0, 10}, {6, 2, 6});
    auto& boat = Box("Boat", {0, 0, 0});
    Body(boat, true);
    auto& rock = Sphere("Rock", {10, 0, 0});  // no body at all
    Log(boat);
    Log(rock);
    Log(island);

    for (int i = 0; i < 40 && lines.empty(); ++i) {
        boat.transform().Move({0, 0, 0.25f}, Space::World);
        Steps(1);
    }
    EXPECT_EQ(TakeSorted(), (Lines{"Boat:hit:Island", "Island:hit:Boat"}));
    EXPECT_LT(boat.transform().position().z, 6.6f);  // found as soon as it touched

    // The list was emptied above, so this loop starts afresh. The boat still rests against the
    // island but adds no lines, since a contact that goes on does not begin again.
    for (int i = 0; i < 40 && lines.empty(); ++i) {
        rock.transform().Move({-0.25f, 0, 0.25f}, Space::World);
        Steps(1);
    }
    EXPECT_EQ(TakeSorted(), (Lines{"Island:hit:Rock", "Rock:hit:Island"}));
}

TEST_F(ContactTest, DestroyingOrDisablingAColliderEndsItsContacts) {
    auto& zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
    zone.Get<Collider>()->SetTrigger(true);
    auto& a = Sphere("A", {-1, 0, 0});
    auto& b = Sphere("B", {1, 0, 0});
    Body(a, true);
    Body(b, true);
    Log(zone);
    Log(a);
    Steps(2);
    EXPECT_EQ(Count("Zone:enter:A"), 1);
    EXPECT_EQ(Count("Zone:enter:B"), 1);
    Take();

    a.Get<Collider>()->SetEnabled(false);
    // Disabling reports the exit to both sides at once, with no step in between; enabling again
    // needs a step before the enter shows up.
    EXPECT_EQ(TakeSorted(), (Lines{"A:exit:Zone", "Zone:exit:A"}));
    Steps(2);
    EXPECT_TRUE(Take().empty());
    a.Get<Collider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(TakeSorted(), (Lines{"A:enter:Zone", "Zone:enter:A"}));

    DestroyNow(&b);
    // B carries no log, so just the zone's side is recorded.
    EXPECT_EQ(Take(), (Lines{"Zone:exit:B"}));
    // Destroy, unlike DestroyNow above, is given steps to take effect before the exits are
    // checked.
    Destroy(&a);
    Steps(3);
    EXPECT_EQ(TakeSorted(), (Lines{"A:exit:Zone", "Zone:exit:A"}));
    EXPECT_EQ(app->Module<PhysicsWorld>().ContactCount(), 0u);
}

// Destroys the scene object of whatever enters first.
class Killer : public Component {
public:
    int entered = 0;
    void OnTriggerBegin(Collider& other) override {
        if (++entered == 1) DestroyNow(&other.sceneObject());
    }
};

// Counts what it is told and destroys its own object on the first begin.
class SelfDestruct : public Component {
public:
    // The counters live in the test because this component is gone by the time they are read.
    int* begins = nullptr;
    int* ends = nullptr;
    void OnTriggerBegin(Collider&) override {
        // Count before destroying: the component goes with its object, so no member may be used
        // after DestroyNow.
        ++*begins;
        DestroyNow(&sceneObject());
    }
    void OnTriggerEnd(Collider&) override { ++*ends; }
};

TEST_F(ContactTest, CallbacksSurviveObjectsDestroyedEarlierInTheSameBatch) {
    auto& zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
    zone.Get<Collider>()->SetTrigger(true);
    auto* killer = zone.Add<Killer>();
    Log(zone);
    int begins = 0, ends = 0;
    std::vector<SceneObject*> bodies;
    const char* names[] = {"S0", "S1", "S2"};
    for (int i = 0; i < 3; ++i) {
        // Centres at -1.2, 0 and 1.2 with radius 0.5 leave gaps of 0.2, so the spheres touch the
        // zone but not each other.
        auto& s = Sphere(names[i], {-1.2f + float(i) * 1.2f, 0, 0});
        Body(s, true);
        auto* sd = s.Add<SelfDestruct>();
        sd->begins = &begins;
        sd->ends = &ends;
        bodies.push_back(&s);
    }
    Steps(1);
    // The first enters and is destroyed by the zone; the others enter, destroy themselves, and
    // the zone sees each of them leave exactly once.
    EXPECT_EQ(killer->entered, 3);
    // The sphere killed by the zone never hears its own begin, and none of the three hears an end.
    EXPECT_EQ(begins, 2);
    EXPECT_EQ(ends, 0);
    int enters = 0, exits = 0;
    for (auto& l : lines) {
        // A find result of 0 means the line starts with the prefix, and the comparison then adds
        // 1.
        enters += l.find("Zone:enter:") == 0;
        exits += l.find("Zone:exit:") == 0;
    }
    EXPECT_EQ(enters, 3);
    EXPECT_EQ(exits, 3);
    EXPECT_EQ(app->Module<PhysicsWorld>().ContactCount(), 0u);
    Steps(2);
    EXPECT_EQ(killer->entered, 3);
}

// Only overrides the frame callback: the contact code must leave it alone.
class Bystander : public Component {
public:
    int frames = 0;
    void OnFrame() override { ++frames; }
};

TEST_F(ContactTest, ContactsGoOnlyToEnabledComponentsThatHandleThem) {
    auto& zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
    zone.Get<Collider>()->SetTrigger(true);
    auto& quiet = Log(zone);
    // Both logs would write the same text for the same zone, so a single line in the list proves
    // that the disabled one was skipped.
    quiet.SetEnabled(false);
    zone.Add<Bystander>();
    auto& loud = Log(zone);
    auto& s = Sphere("S", {0, 0, 0});
    Body(s, true);
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"Zone:enter:S"}));
    // The type's callback mask has no bit for a callback the class does not override.
    EXPECT_EQ(ComponentTypeOf<Bystander>().callbacks() & kOnTriggerBegin, 0u);
    (void)loud;
}

}  // namespace
