/*
 * Drives a walking capsule through a fall, along a wall and across a trigger, then checks where it
 * ends up. Walk is called again before each frame, and the asserts read the state left by the last
 * one. Frames of 1/60 s are shorter than the 0.02 s physics step, so 120 of them cover 2 s, or
 * about 100 steps.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace Engine;
using PhysicsTests::PhysicsTest;

namespace {

class CharacterBodyTest : public PhysicsTest {
protected:
    CharacterBody& Walker(Vec3 pos) {
        auto& o = Make("Walker");
        o.transform().SetPosition(pos);
        auto* c = o.Add<CharacterBody>();
        // Radius 0.5 and height 2 put the centre 1 above the feet, so a walker on ground at y = 0
        // rests at y = 1.
        c->MakeCapsule(0.5f, 2);
        return *c;
    }
};

TEST_F(CharacterBodyTest, FallsToTheGroundAndStands) {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    auto& w = Walker({0, 3, 0});
    for (int i = 0; i < 120; ++i) {
        w.Walk({0, 0, 0});
        Frames(1, 1.0 / 60);
    }
    EXPECT_TRUE(w.isGrounded());
    EXPECT_NEAR(w.transform().position().y, 1, 0.03f);
    EXPECT_NEAR(w.velocity().y, 0, 0.1f);
}

TEST_F(CharacterBodyTest, SlidesAlongAWall) {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    Box("Wall", {0, 1, 3}, {40, 2, 1});  // its face is at z = 2.5
    auto& w = Walker({0, 1.02f, 0});
    for (int i = 0; i < 180; ++i) {
        w.Walk({1, 0, 1});
        Frames(1, 1.0 / 60);
    }
    Vec3 p = w.transform().position();
    // Stopped by the wall, still moving along it at the unblocked speed.
    EXPECT_LE(p.z, 2.0f + 0.01f);
    // The radius holds the centre 0.5 off the wall's face: 2.5 - 0.5 = 2.0.
    EXPECT_GT(p.z, 1.9f);
    // 180 frames are 3 s, so speed 1 gives at most about 3 units.
    EXPECT_GT(p.x, 2.7f);
    EXPECT_NEAR(w.velocity().x, 1, 0.05f);
    EXPECT_NEAR(w.velocity().z, 0, 0.05f);
    EXPECT_NEAR(p.y, 1, 0.05f);
}

TEST_F(CharacterBodyTest, IsSeenByQueriesAndTriggers) {
    auto& zone = Box("Zone", {0, 1, 5}, {4, 4, 1});
    zone.Get<Collider>()->SetTrigger(true);
    auto* log = zone.Add<PhysicsTests::ContactLog>();
    std::vector<std::string> lines;
    log->lines = &lines;
    // There is no ground here, so gravity would drop the walker out of the zone's path.
    Physics::SetGravity({0, 0, 0});
    auto& w = Walker({0, 1, 0});
    for (int i = 0; i < 120; ++i) {
        w.Walk({0, 0, 5});
        Frames(1, 1.0 / 60);
    }
    EXPECT_GT(w.transform().position().z, 8);  // triggers don't stop it
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone:enter:Walker", "Zone:exit:Walker"}));
    auto hit = Physics::CastRay(Ray(w.transform().position() + Vec3{0, 5, 0}, {0, -1, 0}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &w);
}

}  // namespace
