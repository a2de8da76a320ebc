/*
 * Walks agents over small meshes built in code and checks where they go, how fast, and when they
 * join or leave the mesh. Typically a test builds a surface, places agents, gives destinations,
 * runs frames and then compares positions. RunUntil steps frames until its condition holds or the
 * limit runs out, and its last argument samples values along the way, such as the smallest gap
 * between two agents; the tests take a result above 0 as success. Avoidance qualities and
 * re-enabling places are run over tables of cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Engine/Navigation/NavFixture.h"

using namespace Engine;

namespace NavTests {
namespace {

class NavAgentTest : public NavTest {};

TEST_F(NavAgentTest, ReachesADestinationAroundAWall) {
    auto& s = Surface();
    Ground(s, 20);
    // A wall across the straight line, open at both ends.
    s.extraGeometry().AddBox({0, 1, 0}, {1, 2, 12});
    // The box covers x from -0.5 to 0.5 and z from -6 to 6, the limits that throughWall uses
    // below. It has to be added before the build, which turns the geometry into the mesh.
    ASSERT_TRUE(s.Build());
    auto& a = Agent("Walker", {-5, 0, 0});
    ASSERT_TRUE(a.isOnMesh());
    ASSERT_TRUE(a.SetDestination({5, 0, 0}));

    float widest = 0;
    bool throughWall = false;
    int frames = RunUntil([&] { return Flat(Pos(a), {5, 0, 0}) < 0.2f; }, 900, [&] {
        Vec3 p = Pos(a);
        widest = std::max(widest, std::fabs(p.z));
        if (std::fabs(p.x) < 0.5f && std::fabs(p.z) < 6) throughWall = true;
    });
    EXPECT_GT(frames, 0) << "ended at " << Pos(a).x << ", " << Pos(a).z;
    EXPECT_FALSE(throughWall);
    EXPECT_GT(widest, 6.0f);  // went round an end of the wall
    EXPECT_NEAR(Pos(a).y, 0, 0.15f);
}

TEST_F(NavAgentTest, RemainingDistanceIsStraightAtFirstThenFollowsThePathAndShrinks) {
    auto& s = Surface();
    Ground(s, 20);
    s.extraGeometry().AddBox({0, 1, 0}, {1, 2, 12});
    ASSERT_TRUE(s.Build());
    auto& a = Agent("Walker", {-5, 0, 0});
    EXPECT_EQ(a.remainingDistance(), 0);  // no path
    EXPECT_FALSE(a.hasPath());
    ASSERT_TRUE(a.SetDestination({5, 0, 0}));
    EXPECT_TRUE(a.hasPath());
    EXPECT_NEAR(a.remainingDistance(), 10, 0.2f);  // straight, before any planning

    Frames(1);
    // One frame is enough to plan, and the distance changes from the straight 10 to the length of
    // the path. Each leg is the root of 25 + 36, about 7.8, so the sum less 0.5 is roughly 15.1.
    float planned = a.remainingDistance();
    // Round the wall: at least the two legs to an end of it.
    EXPECT_GT(planned, 2 * std::sqrt(5.0f * 5.0f + 6.0f * 6.0f) - 0.5f);

    float last = planned;
    int rises = 0;
    RunUntil([&] { return a.remainingDistance() < 0.1f; }, 900, [&] {
        float r = a.remainingDistance();
        if (r > last + 1e-3f) ++rises;
        last = r;
    });
    EXPECT_LT(a.remainingDistance(), 0.1f);
    EXPECT_EQ(rises, 0);
    EXPECT_TRUE(a.hasPath());
}

TEST_F(NavAgentTest, StopsWithinTheStopDistance) {
    Island();
    auto& a = Agent("Walker", {-6, 0, 0});
    a.SetStopDistance(2);
    ASSERT_TRUE(a.SetDestination({6, 0, 0}));
    Frames(300);
    float d = Flat(Pos(a), {6, 0, 0});
    EXPECT_LE(d, 2.0f);
    EXPECT_GT(d, 1.5f);  // it did not walk on to the point itself
    EXPECT_LT(a.velocity().Length(), 1e-3f);
    EXPECT_LE(a.remainingDistance(), 2.0f);
    // Exact equality over another 30 frames shows that an agent inside its stop distance doesn't
    // creep.
    Vec3 held = Pos(a);
    Frames(30);
    EXPECT_EQ(Pos(a), held);
}

TEST_F(NavAgentTest, WritingZeroVelocityHoldsTheAgentForThatFrame) {
    Island();
    auto& a = Agent("Walker", {-6, 0, 0});
    ASSERT_TRUE(a.SetDestination({6, 0, 0}));
    Frames(30);
    ASSERT_GT(a.velocity().Length(), 1.0f);
    Vec3 before = Pos(a);
    a.SetVelocity({});
    // The written value can be read back at once, before a frame has applied it.
    EXPECT_EQ(a.velocity(), Vec3{});
    Frames(1);
    EXPECT_LT(Vec3::Distance(Pos(a), before), 1e-4f);
    EXPECT_LT(a.velocity().Length(), 1e-4f);
    EXPECT_TRUE(a.hasPath());
    Frames(10);  // the crowd drives it again
    EXPECT_GT(Pos(a).x, before.x + 0.1f);
}

TEST_F(NavAgentTest, AWrittenVelocityMovesTheAgentAlongIt) {
    Island();
    auto& a = Agent("Walker", {0, 0, 0});
    ASSERT_TRUE(a.SetDestination({6, 0, 0}));
    Frames(5);
    Vec3 before = Pos(a);
    a.SetVelocity({0, 0, 3});
    Frames(1);
    Vec3 moved = Pos(a) - before;
    // The destination lies along x, yet the frame moves the agent 3 * kDt along z: the written
    // velocity replaces the steering for that step and isn't ramped up by acceleration.
    EXPECT_NEAR(moved.z, 3 * kDt, 1e-3);
    EXPECT_NEAR(moved.x, 0, 1e-3);
}

TEST_F(NavAgentTest, StoppedAgentsKeepTheirPathAndStandStill) {
    Island();
    auto& a = Agent("Walker", {-6, 0, 0});
    ASSERT_TRUE(a.SetDestination({6, 0, 0}));
    Frames(20);
    // Unlike a written zero velocity, which lasts one frame, this holds until it is cleared.
    a.SetStopped(true);
    Vec3 held = Pos(a);
    Frames(20);
    EXPECT_EQ(Pos(a), held);
    EXPECT_EQ(a.velocity(), Vec3{});
    EXPECT_TRUE(a.hasPath());
    a.SetStopped(false);
    EXPECT_GT(RunUntil([&] { return Flat(Pos(a), {6, 0, 0}) < 0.2f; }), 0);
}

// Two agents walk head-on along the same line; `minGap` is the least distance between them.
struct Crossing {
    NavAvoidance first, second;
    // True when the two must keep their distance, which in the table holds only if neither side
    // has avoidance None.
    bool apart;
};

class CrossingTest : public NavAgentTest, public ::testing::WithParamInterface<Crossing> {};

TEST_P(CrossingTest, AgentsAvoidEachOtherUnlessOneHasNoAvoidance) {
    Island();
    // The two lines lie 0.1 apart, so the agents aren't exactly in line, and a pair that ignores
    // each other still passes well inside 0.3.
    auto& a = Agent("A", {-6, 0, 0.05f});
    auto& b = Agent("B", {6, 0, -0.05f});
    a.SetAvoidance(GetParam().first);
    b.SetAvoidance(GetParam().second);
    ASSERT_TRUE(a.SetDestination({6, 0, 0.05f}));
    ASSERT_TRUE(b.SetDestination({-6, 0, -0.05f}));
    float minGap = std::numeric_limits<float>::infinity();
    int frames = RunUntil(
        [&] { return Flat(Pos(a), {6, 0, 0}) < 0.3f && Flat(Pos(b), {-6, 0, 0}) < 0.3f; }, 900,
        [&] { minGap = std::min(minGap, Flat(Pos(a), Pos(b))); });
    EXPECT_GT(frames, 0);
    // Two radii of 0.5 touch at a distance of 1, so 0.8 allows a slight overlap. With None on one
    // side the pair comes close even if the other is at High.
    if (GetParam().apart)
        EXPECT_GT(minGap, 0.8f);  // radii 0.5 each
    else
        EXPECT_LT(minGap, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Qualities, CrossingTest,
                         ::testing::Values(Crossing{NavAvoidance::High, NavAvoidance::High, true},
                                           Crossing{NavAvoidance::Low, NavAvoidance::Medium, true},
                                           Crossing{NavAvoidance::None, NavAvoidance::None, false},
                                           Crossing{NavAvoidance::High, NavAvoidance::None, false}));

TEST_F(NavAgentTest, ACorpseWithoutAvoidanceNeitherBlocksNorIsPushed) {
    Island();
    auto& corpse = Agent("Corpse", {0, 0, 0});
    // Standing keeps its default radius and avoidance and serves as the contrast: W2 has to go
    // round it, while W1 walks straight through the corpse.
    auto& standing = Agent("Standing", {0, 0, 4});
    auto& w1 = Agent("W1", {-6, 0, 0});
    auto& w2 = Agent("W2", {-6, 0, 4});
    corpse.SetSpeed(0);
    corpse.SetAvoidance(NavAvoidance::None);
    corpse.SetRadius(0);
    ASSERT_TRUE(w1.SetDestination({6, 0, 0}));
    ASSERT_TRUE(w2.SetDestination({6, 0, 4}));
    float nearCorpse = 1e9f, nearStanding = 1e9f;
    RunUntil([&] { return Pos(w1).x > 5.5f && Pos(w2).x > 5.5f; }, 900, [&] {
        nearCorpse = std::min(nearCorpse, Flat(Pos(w1), Pos(corpse)));
        nearStanding = std::min(nearStanding, Flat(Pos(w2), Pos(standing)));
    });
    EXPECT_LT(nearCorpse, 0.2f);
    EXPECT_GT(nearStanding, 0.8f);
    EXPECT_LT(Flat(Pos(corpse), {0, 0, 0}), 1e-3f);
}

TEST_F(NavAgentTest, AHeldAgentStaysInPlaceAndTheOthersStillWalkAroundIt) {
    Island();
    auto& held = Agent("Held", {0, 0, 0});
    auto& walker = Agent("Walker", {-6, 0, 0.05f});
    ASSERT_TRUE(held.SetDestination({-6, 0, 0}));  // a path of its own, straight at the walker
    ASSERT_TRUE(walker.SetDestination({6, 0, 0.05f}));
    held.SetVelocity({});  // for the first frame; then after each
    float nearest = 1e9f;
    int frames = RunUntil([&] { return Flat(Pos(walker), {6, 0, 0.05f}) < 0.3f; }, 900, [&] {
        held.SetVelocity({});
        nearest = std::min(nearest, Flat(Pos(walker), Pos(held)));
    });
    EXPECT_GT(frames, 0);
    EXPECT_GT(nearest, 0.8f);  // radii 0.5 each
    EXPECT_LT(Flat(Pos(held), {0, 0, 0}), 1e-3f);
    EXPECT_TRUE(held.hasPath());

    // Let go, it avoids again: head-on with the walker coming back.
    ASSERT_TRUE(walker.SetDestination({-6, 0, 0.05f}));
    ASSERT_TRUE(held.SetDestination({6, 0, -0.05f}));
    nearest = 1e9f;
    frames = RunUntil([&] { return Flat(Pos(walker), {-6, 0, 0}) < 0.3f && Flat(Pos(held), {6, 0, 0}) < 0.3f; }, 900,
                      [&] { nearest = std::min(nearest, Flat(Pos(walker), Pos(held))); });
    EXPECT_GT(frames, 0);
    EXPECT_GT(nearest, 0.8f);
}

TEST_F(NavAgentTest, PriorityMapsMonotonicallyOntoTheFullRange) {
    // Even the smallest int must give a weight above 0, and the largest stays under 10. Outside 0
    // to 9999 different priorities may share a weight, so only a drop is a failure there.
    float last = NavAgent::SeparationWeightOf(std::numeric_limits<int>::min());
    EXPECT_GT(last, 0);
    for (int p : {-100000, -1, 0}) {
        float w = NavAgent::SeparationWeightOf(p);
        EXPECT_GE(w, last);
        last = w;
    }
    // Every step of 0..9999 stays distinct: nothing is clamped or collapsed.
    for (int p = 1; p <= 9999; ++p) {
        float w = NavAgent::SeparationWeightOf(p);
        ASSERT_GT(w, last) << p;
        last = w;
    }
    EXPECT_GE(NavAgent::SeparationWeightOf(20000), last);
    EXPECT_LT(NavAgent::SeparationWeightOf(std::numeric_limits<int>::max()), 10.0f);
}

// How far each of two agents walking head-on strays from its straight line.
struct Sway {
    float first = 0, second = 0;
};

class PriorityTest : public NavAgentTest {
protected:
    Sway Cross(int firstPriority, int secondPriority) {
        auto& a = Agent("First", {-6, 0, 0.05f});
        auto& b = Agent("Second", {6, 0, -0.05f});
        a.SetAvoidancePriority(firstPriority);
        b.SetAvoidancePriority(secondPriority);
        EXPECT_TRUE(a.SetDestination({6, 0, 0.05f}));
        EXPECT_TRUE(b.SetDestination({-6, 0, -0.05f}));
        Sway sway;
        RunUntil([&] { return Pos(a).x > 5.5f && Pos(b).x < -5.5f; }, 900, [&] {
            // The lines lie at z 0.05 and -0.05, so each agent's sway is measured from its own and
            // a straight walk gives 0.
            sway.first = std::max(sway.first, std::fabs(Pos(a).z - 0.05f));
            sway.second = std::max(sway.second, std::fabs(Pos(b).z + 0.05f));
        });
        // Takes the pair out of the crowd, so the next call can start from the same points without
        // them in the way.
        a.sceneObject().SetActive(false);
        b.sceneObject().SetActive(false);
        return sway;
    }
};

TEST_F(PriorityTest, TheMoreImportantAgentGivesWayLess) {
    Island();
    // A lower number means more important. Both orders are run so that the side or the order of
    // creation can't explain the result.
    Sway firstImportant = Cross(0, 9999);
    Sway secondImportant = Cross(9999, 0);
    EXPECT_LT(firstImportant.first, firstImportant.second);
    EXPECT_LT(secondImportant.second, secondImportant.first);
}

TEST_F(NavAgentTest, DisabledAgentsLeaveTheCrowdAndIgnoreRequests) {
    Island();
    auto& a = Agent("Walker", {-6, 0, 0});
    ASSERT_TRUE(a.SetDestination({6, 0, 0}));
    Frames(10);
    a.SetEnabled(false);
    EXPECT_FALSE(a.isOnMesh());
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.remainingDistance(), 0);
    // While the agent is disabled its transform belongs to other code; requests are refused, and
    // it must still be at exactly this point 30 frames later.
    a.transform().SetPosition({3, 0.5f, 3});
    EXPECT_FALSE(a.SetDestination({-6, 0, 0}));
    a.SetVelocity({5, 0, 0});
    EXPECT_EQ(a.velocity(), Vec3{});
    Frames(30);
    EXPECT_EQ(Pos(a), (Vec3{3, 0.5f, 3}));  // nobody moved it
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Where a disabled agent is when it is switched on again, and whether it joins the mesh there.
struct Reenable {
    Vec3 at;
    bool onMesh;
};

class ReenableTest : public NavAgentTest, public ::testing::WithParamInterface<Reenable> {};

TEST_P(ReenableTest, JoinsOnlyWithinAboutItsHeightOfTheMesh) {
    Island();
    auto& a = Agent("Unit", {0, 0, 0});
    a.SetEnabled(false);
    a.transform().SetPosition(GetParam().at);
    a.SetEnabled(true);
    // Checked right after enabling and again 20 frames later: joining needs no frame, and an agent
    // left out must not be drawn in afterwards.
    EXPECT_EQ(a.isOnMesh(), GetParam().onMesh);
    Frames(20);
    EXPECT_EQ(a.isOnMesh(), GetParam().onMesh);
    if (GetParam().onMesh) {
        EXPECT_NEAR(Pos(a).y, 0, 0.15f);  // set down on the ground
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    } else {
        EXPECT_EQ(Pos(a), GetParam().at);  // never snapped onto the island
        // Being off the mesh is reported once, not on each of the 20 frames.
        EXPECT_EQ(log.Count(LogLevel::Warning, "off the mesh"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, ReenableTest,
                         ::testing::Values(Reenable{{2, 1.5f, 2}, true},     // just above the ground
                                           Reenable{{10.5f, 0, 0}, true},    // just off the shore
                                           Reenable{{40, 0, 0}, false},      // on a boat at sea
                                           Reenable{{0, 6, 0}, false},       // high above
                                           Reenable{{15, -0.5f, 15}, false}));

TEST_F(NavAgentTest, AnAgentAtSeaJoinsWhenItComesClose) {
    Island();
    auto& a = Agent("Boat unit", {30, 0, 0});
    EXPECT_FALSE(a.isOnMesh());
    // False here means not yet under way; the request is remembered and takes effect once the
    // agent joins at x 11.
    EXPECT_FALSE(a.SetDestination({0, 0, 0}));  // kept for later
    for (float x = 30; x > 12; x -= 1) {
        a.transform().SetPosition({x, 0, 0});
        Frames(1);
        ASSERT_FALSE(a.isOnMesh()) << x;
        ASSERT_EQ(Pos(a).x, x);
    }
    a.transform().SetPosition({11, 0, 0});
    Frames(1);
    EXPECT_TRUE(a.isOnMesh());
    EXPECT_EQ(log.Count(LogLevel::Warning, "off the mesh"), 1);
    EXPECT_TRUE(a.hasPath());  // the destination given at sea
    EXPECT_GT(RunUntil([&] { return Flat(Pos(a), {0, 0, 0}) < 0.2f; }), 0);
}

TEST_F(NavAgentTest, AgentsEnabledBeforeTheMeshExistsJoinWhenItIsBuilt) {
    auto& a = Agent("Early", {1, 0, 1});
    EXPECT_FALSE(a.isOnMesh());
    a.SetDestination({-5, 0, -5});
    Frames(3);
    // Building the mesh brings waiting agents in directly, so the checks that follow need no frame
    // in between.
    Island();
    EXPECT_TRUE(a.isOnMesh());
    EXPECT_TRUE(a.hasPath());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);  // waiting for a mesh is no fault
    EXPECT_GT(RunUntil([&] { return Flat(Pos(a), {-5, 0, -5}) < 0.2f; }), 0);
}

TEST_F(NavAgentTest, TransformsMovedByOtherCodeTakeTheAgentAlong) {
    Island();
    auto& a = Agent("Walker", {-6, 0, 0});
    ASSERT_TRUE(a.SetDestination({6, 0, 0}));
    Frames(10);
    // A position written by other code wins over the crowd's: the agent is moved to match, and the
    // walk goes on from there.
    a.transform().SetPosition({0, 0, 5});
    Frames(1);
    EXPECT_LT(Flat(Pos(a), {0, 0, 5}), 0.2f);
    EXPECT_TRUE(a.hasPath());
    EXPECT_GT(RunUntil([&] { return Flat(Pos(a), {6, 0, 0}) < 0.2f; }), 0);
}

TEST_F(NavAgentTest, TeleportKeepsTheDestination) {
    Island();
    auto& a = Agent("Walker", {-6, 0, 0});
    ASSERT_TRUE(a.SetDestination({6, 0, 0}));
    Frames(5);
    EXPECT_TRUE(a.Teleport({4, 0, 4}));
    EXPECT_LT(Flat(Pos(a), {4, 0, 4}), 1e-3f);
    EXPECT_TRUE(a.hasPath());
    EXPECT_GT(RunUntil([&] { return Flat(Pos(a), {6, 0, 0}) < 0.2f; }), 0);
    // A teleport to a place without mesh returns false but still moves the agent there and takes
    // it off the mesh.
    EXPECT_FALSE(a.Teleport({50, 0, 0}));
    EXPECT_FALSE(a.isOnMesh());
    EXPECT_EQ(Pos(a), (Vec3{50, 0, 0}));
}

TEST_F(NavAgentTest, AgentsTurnTowardsWhereTheyWalkAtTheirTurnSpeed) {
    Island();
    auto& a = Agent("Walker", {0, 0, -6});
    a.transform().SetForward({1, 0, 0});
    a.SetTurnSpeed(90);
    ASSERT_TRUE(a.SetDestination({0, 0, 6}));
    Quat last = a.transform().rotation();
    float fastest = 0;
    RunUntil([&] { return Pos(a).z > 3; }, 900, [&] {
        Quat now = a.transform().rotation();
        fastest = std::max(fastest, Quat::Angle(last, now));
        last = now;
    });
    // The first heading is +X and the path runs along +Z, so 90 degrees have to be turned, at no
    // more than 90 * kDt in one frame.
    EXPECT_LE(fastest, 90 * kDt + 1e-3);
    EXPECT_GT(Vec3::Dot(a.transform().forward(), {0, 0, 1}), 0.99f);
}

TEST_F(NavAgentTest, DestinationsOffTheMeshGoToTheNearestMeshPoint) {
    auto& s = Surface();
    Ground(s, 20);
    s.extraGeometry().AddBox({0, 3, 0}, {3, 6, 3});  // a tall building: its middle is a hole
    ASSERT_TRUE(s.Build());
    auto& a = Agent("Walker", {-6, 0, 0});
    // The point lies in the hole under the building, but mesh is near enough, so the request is
    // accepted and the agent stops beside the wall.
    ASSERT_TRUE(a.SetDestination({0, 0, 0}));
    Frames(400);
    EXPECT_LT(Flat(Pos(a), {0, 0, 0}), 2.6f);  // next to the building
    EXPECT_GT(Flat(Pos(a), {0, 0, 0}), 1.5f);
    EXPECT_FALSE(a.SetDestination({0, 0, 80}));  // nowhere near the mesh: the old path stays
    // destination() reports the point as requested, not the mesh point it led to, and the refused
    // request leaves it unchanged.
    EXPECT_EQ(a.destination(), (Vec3{0, 0, 0}));
}

TEST_F(NavAgentTest, RebuildingTheMeshKeepsAgentsWalking) {
    auto& s = Island();
    auto& a = Agent("Walker", {-6, 0, 0});
    auto& far = Agent("Far", {14, 0, 0});
    EXPECT_FALSE(far.isOnMesh());
    ASSERT_TRUE(a.SetDestination({6, 0, 0}));
    Frames(20);
    // Grow the island to reach the far agent and put a wall in the way.
    s.extraGeometry().Clear();
    Ground(s, 30);
    // Covers x from 2.5 to 3.5 and z from -4 to 4, so the old straight path to x 6 is blocked.
    s.extraGeometry().AddBox({3, 1, 0}, {1, 2, 8});
    ASSERT_TRUE(s.Build());
    // No frame runs after the build: agents on the old mesh carry over with their paths, and the
    // far one at x 14 joins the larger ground.
    EXPECT_TRUE(a.isOnMesh());
    EXPECT_TRUE(a.hasPath());
    EXPECT_TRUE(far.isOnMesh());
    bool throughWall = false;
    EXPECT_GT(RunUntil([&] { return Flat(Pos(a), {6, 0, 0}) < 0.2f; }, 900,
                       [&] { throughWall |= std::fabs(Pos(a).x - 3) < 0.5f && std::fabs(Pos(a).z) < 4; }),
              0);
    EXPECT_FALSE(throughWall);
    ASSERT_TRUE(far.SetDestination({-10, 0, 0}));
    EXPECT_GT(RunUntil([&] { return Flat(Pos(far), {-10, 0, 0}) < 0.2f; }), 0);
}

TEST_F(NavAgentTest, DisablingTheSurfaceTakesItsMeshAway) {
    auto& s = Island();
    auto& a = Agent("Walker", {0, 0, 0});
    ASSERT_TRUE(a.isOnMesh());
    s.SetEnabled(false);
    EXPECT_FALSE(Navigation::HasMesh());
    EXPECT_FALSE(a.isOnMesh());
    EXPECT_FALSE(Navigation::NearestPoint({0, 0, 0}, 5));
    // Enabling again doesn't bring the mesh back; a build does, and it also takes the enabled
    // agent in again.
    s.SetEnabled(true);
    EXPECT_FALSE(Navigation::HasMesh());  // until built again
    ASSERT_TRUE(s.Build());
    EXPECT_TRUE(a.isOnMesh());
}

TEST_F(NavAgentTest, AuthoredFieldsReachTheCrowd) {
    Island();
    // Created inactive, so the fields can be written before the agent starts up and hands them to
    // the crowd.
    auto& o = Make("Authored", nullptr, false);
    o.transform().SetPosition({-6, 0, 0});
    auto* a = o.Add<NavAgent>();
    auto set = [&](const char* name, float v) {
        const FieldInfo* f = a->Type().FindField(name);
        // A fatal check leaves only this lambda, which is enough to keep the null pointer from
        // being used in the next line.
        ASSERT_NE(f, nullptr) << name;
        *static_cast<float*>(f->Address(a)) = v;
    };
    set("speed", 1.0f);
    set("acceleration", 100.0f);
    const FieldInfo* avoidance = a->Type().FindField("avoidance");
    ASSERT_NE(avoidance, nullptr);
    EXPECT_EQ(ValueTypeOf<NavAvoidance>().EnumEntries().size(), 5u);
    for (const char* name : {"turnSpeed", "radius", "height", "stopDistance", "avoidancePriority"})
        EXPECT_NE(a->Type().FindField(name), nullptr) << name;
    o.SetActive(true);
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    // With an acceleration of 100 the agent reaches speed 1 almost at once, so 30 frames are
    // plenty.
    Frames(30);
    EXPECT_NEAR(a->velocity().Length(), 1.0f, 0.05f);
}

TEST_F(NavAgentTest, ChasingATargetThatMovesEveryFrameKeepsUpAroundAWall) {
    auto& s = Surface();
    Ground(s, 24);
    s.extraGeometry().AddBox({0, 1, 0}, {1, 2, 12});
    ASSERT_TRUE(s.Build());
    auto& a = Agent("Hunter", {-8, 0, 0});
    float angle = 0;
    auto target = [&] { return Vec3{8 * std::cos(angle), 0, 8 * std::sin(angle)}; };
    bool throughWall = false;
    for (int i = 0; i < 60 * 15; ++i) {
        angle += 0.15f * float(kDt);  // 1.2 units a second, slower than the hunter
        // A new destination arrives on each frame, so a request mustn't reset the walk; otherwise
        // the hunter would keep starting over and fall behind.
        ASSERT_TRUE(a.SetDestination(target()));
        Frames(1);
        throughWall |= std::fabs(Pos(a).x) < 0.5f && std::fabs(Pos(a).z) < 6;
    }
    EXPECT_FALSE(throughWall);
    EXPECT_LT(Flat(Pos(a), target()), 1.5f);
    EXPECT_LT(a.remainingDistance(), 1.5f);
}

TEST_F(NavAgentTest, ACrowdGrowsPastItsFirstSizeWithoutLosingPaths) {
    Island(40);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        // Ten rows of 20, from x -15 to 13.5 and z -12 to 10.5; with 4 added for the destination
        // the last row ends at z 14.5.
        Vec3 start{-15 + float(i % 20) * 1.5f, 0, -12 + float(i / 20) * 2.5f};
        agents.push_back(&Agent("Unit", start));
        ASSERT_TRUE(agents.back()->SetDestination(start + Vec3{0, 0, 4}));  // all the same way
        if (i == 10) Frames(2);  // the first ones are under way before the crowd has to grow
    }
    EXPECT_EQ(NavigationWorld::Get().AgentsOnMesh(), 200u);
    std::vector<Vec3> before;
    for (NavAgent* a : agents) before.push_back(Pos(*a));
    Frames(30);
    int moving = 0;
    for (size_t i = 0; i < agents.size(); ++i) {
        ASSERT_TRUE(agents[i]->isOnMesh());
        ASSERT_TRUE(agents[i]->hasPath());
        if (Flat(Pos(*agents[i]), before[i]) > 0.3f) ++moving;
    }
    EXPECT_EQ(moving, 200);
}

TEST_F(NavAgentTest, AgentsMoveByGameTime) {
    Island();
    auto& a = Agent("Walker", {-6, 0, 0});
    ASSERT_TRUE(a.SetDestination({6, 0, 0}));
    Frames(20);
    Vec3 before = Pos(a);
    Time::SetScale(0);
    Frames(30);
    EXPECT_EQ(Pos(a), before);
    Time::SetScale(1);
    // One long frame is split up but still moves no farther than the speed allows.
    app->Tick(0.3);
    // The tick of 0.3 seconds is one frame, so the distance may be at most speed * 0.3 plus a
    // small margin.
    float moved = Flat(Pos(a), before);
    EXPECT_GT(moved, 0.3f);
    EXPECT_LE(moved, a.speed() * 0.3f + 1e-3f);
}

TEST_F(NavAgentTest, LoadingAnotherSceneLeavesNoAgentsOrMeshBehind) {
    Island();
    Agent("Walker", {0, 0, 0}).SetDestination({5, 0, 5});
    Frames(2);
    app->RequestSceneChange([] { return std::make_unique<Scene>("Next", false); });
    // The request only takes effect in a frame, so one has to run before the world is examined.
    Frames(1);
    // The world is reached through Get and not through the scene, so anything the old scene left
    // behind would show here.
    NavigationWorld& world = NavigationWorld::Get();
    EXPECT_EQ(world.EnabledAgentCount(), 0u);
    EXPECT_FALSE(Navigation::HasMesh());
    Island();
    auto& b = Agent("Next walker", {0, 0, 0});
    ASSERT_TRUE(b.SetDestination({5, 0, 5}));
    EXPECT_GT(RunUntil([&] { return Flat(Pos(b), {5, 0, 5}) < 0.2f; }), 0);
}

}  // namespace
}  // namespace NavTests
