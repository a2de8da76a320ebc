#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Engine/Content/Assets.h"
#include "Engine/Core/Error.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "PhysicsFixture.h"
#include "Support/TempDir.h"

using namespace Engine;
using PhysicsTests::ContactLog;
using PhysicsTests::PhysicsTest;

namespace {

using Lines = std::vector<std::string>;

// Which pairs the world tests at all: contacts nobody receives are never collected, every pair
// somebody receives still is, and the layer matrix keeps layers apart.
class PairFilterTest : public PhysicsTest {
protected:
    ContactLog& Log(SceneObject& o) {
        auto* l = o.Add<ContactLog>();
        l->lines = &lines;
        return *l;
    }
    Lines lines;
};

TEST_F(PairFilterTest, RestingKinematicAndStaticPairsCountOnlyWithAReceiver) {
    // Units standing inside a boat's box and on the ground: kinematic and static, nobody listens.
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& a = Sphere("A", {0, 0.3f, 0});
    auto& b = Sphere("B", {0.5f, 0.3f, 0});
    Body(a, true);
    Body(b, true);
    Steps(3);
    EXPECT_EQ(PhysicsWorld::Get().ContactCount(), 0u);

    // A receiver on one side brings its pairs back, also for shapes that overlap already.
    Log(a);
    Steps(2);
    EXPECT_EQ(PhysicsWorld::Get().ContactCount(), 2u);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (Lines{"A:hit:B", "A:hit:Ground"}));
}

TEST_F(PairFilterTest, TriggerPairsCountOnlyWithATriggerReceiver) {
    // A boat crossing a trigger meant for units: neither side receives trigger callbacks.
    auto& zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
    zone.Get<Collider>()->SetTrigger(true);
    auto& boat = Sphere("Boat", {0, 0, 0});
    Body(boat, true);
    Steps(3);
    EXPECT_EQ(PhysicsWorld::Get().ContactCount(), 0u);
    Log(zone);
    Steps(2);
    EXPECT_EQ(lines, (Lines{"Zone:enter:Boat"}));
}

TEST_F(PairFilterTest, DynamicBodiesAndTriggersKeepTheirContactsWithoutReceivers) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& ball = Sphere("Ball", {0, 2, 0});
    Body(ball);
    Steps(60);
    // It rests on the ground instead of falling through: the pair is tested.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.1f);

    auto& gate = Box("Gate", {5, 0.5f, 0});
    gate.Get<Collider>()->SetTrigger(true);
    auto& walker = Sphere("Walker", {3, 0.5f, 0}, 0.3f);
    Body(walker, true);
    Log(walker);
    for (int i = 0; i < 40; ++i) {
        walker.transform().Move({0.1f, 0, 0}, Space::World);
        Steps(1);
    }
    EXPECT_EQ(lines, (Lines{"Walker:enter:Gate", "Walker:exit:Gate"}));
}

TEST_F(PairFilterTest, LayersThatDoNotCollideNeverMeet) {
    auto& world = PhysicsWorld::Get();
    EXPECT_TRUE(world.LayersCollide(20, 21));
    auto& water = Box("Water", {0, -0.5f, 0}, {20, 1, 20});
    water.SetLayer(20);
    auto& ball = Sphere("Ball", {0, 2, 0});
    ball.SetLayer(21);
    Body(ball);
    Log(ball);
    world.SetLayersCollide(21, 20, false);
    EXPECT_FALSE(world.LayersCollide(20, 21));
    Steps(60);
    EXPECT_LT(ball.transform().position().y, -1.0f);  // fell through
    EXPECT_TRUE(lines.empty());

    // Switched back on, the pair is tested again: the ball is pushed out of the box.
    ball.transform().SetPosition({0, 0.45f, 0});
    ball.Get<RigidBody>()->SetVelocity({});
    world.SetLayersCollide(20, 21, true);
    Steps(2);
    EXPECT_EQ(lines, (Lines{"Ball:hit:Water"}));
    EXPECT_THROW(world.SetLayersCollide(32, 0, false), ArgumentError);
}

class PhysicsSettingsTest : public PhysicsTest {
protected:
    ~PhysicsSettingsTest() override {
        app.reset();
        Assets::SetContentFolder("");
    }
    TestSupport::TempDir dir;
};

TEST_F(PhysicsSettingsTest, TheContentsMatrixIsReadWhenTheWorldIsMadeAndIsSymmetric) {
    dir.Write("Resources/PhysicsSettings.json", R"({"$type": "PhysicsSettings", "layers": [
        {"layer": 4, "collidesWith": "Nothing"}, {"layer": 9, "collidesWith": [0, 9]}]})");
    Assets::SetContentFolder(dir.str());
    auto& world = PhysicsWorld::Get();
    for (int other : {0, 4, 8, 9, 31}) EXPECT_FALSE(world.LayersCollide(4, other)) << other;
    EXPECT_TRUE(world.LayersCollide(9, 0));
    EXPECT_TRUE(world.LayersCollide(9, 9));
    EXPECT_FALSE(world.LayersCollide(9, 8));
    EXPECT_FALSE(world.LayersCollide(8, 9));  // the row of 8 allows it, the row of 9 does not
    EXPECT_TRUE(world.LayersCollide(8, 0));
}

TEST_F(PhysicsSettingsTest, BadRowsAreContentErrors) {
    struct Case {
        const char* rows;
        const char* problem;
    };
    for (Case c : {Case{R"([{"layer": 32, "collidesWith": "Nothing"}])", "outside 0..31"},
                   Case{R"([{"layer": -1}])", "outside 0..31"},
                   Case{R"([{"layer": 3}, {"layer": 3, "collidesWith": [0]}])", "has a row already"}}) {
        TestSupport::TempDir folder;
        folder.Write("Resources/PhysicsSettings.json",
                     std::string(R"({"$type": "PhysicsSettings", "layers": )") + c.rows + "}");
        Assets::SetContentFolder(folder.str());
        Assets::UnloadAll();
        try {
            Assets::Load<PhysicsSettings>("PhysicsSettings");
            ADD_FAILURE() << c.rows;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
