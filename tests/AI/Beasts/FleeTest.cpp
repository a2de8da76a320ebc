/*
 * Puts a gatherer into its flee state and checks what that state changes and what it puts back:
 * the load, the speed, the animation flag, the agent and the dropped pile. Three tests write the
 * beast straight into the detector and step one frame, so only the transition is exercised. One
 * lets the physics volumes do the sensing, and the last builds a Flee by hand and asks it for its
 * goal without running the state.
 */
#include <string>

#include "AI/Support/GathererFixture.h"
#include "Engine/Core/Scene.h"

namespace AITests {
namespace {

using Engine::Vec3;

class FleeTest : public GathererTest {
protected:
    // A beast that only stands somewhere (one waypoint, no agent).
    Beast& StandingBeast(Vec3 position) {
        Engine::SceneObject& o = Make("Beast", nullptr, false);
        o.transform().SetPosition(position);
        auto* beast = o.Add<Beast>();
        // The path is filled in while the object is still inactive, so it is in place when the
        // beast starts up.
        beast->_destinations = {&o.transform()};
        o.SetActive(true);
        return *beast;
    }
    static EnemyDetector& DetectorOf(const Gatherer& g) { return *g.Get<EnemyDetector>(); }
    // No test here lays a pile itself, so any counted pile was dropped. The dropper's own template
    // is not among them.
    static int Piles() { return int(Engine::Scene::FindAll<GatherableResource>().size()); }
};

TEST_F(FleeTest, ALoadedGathererDropsItsLoadSpeedsUpAndRunsUntilTheBeastIsGone) {
    Island(40);
    Dropper();
    Gatherer& g = MakeGatherer({0, 0, 0});
    Frames(2);
    // Written directly instead of harvested. 7 differs from the template's 20, so the pile check
    // below can tell the load from the template's total.
    g._gathered = 7;
    Beast& beast = StandingBeast({3, 0, 0});
    const float walking = AgentOf(g).speed();

    // This gatherer has no trigger volume, so the test sets and clears the detected beast itself.
    DetectorOf(g)._detectedBeast = &beast;
    Frames(1);
    ASSERT_EQ(StateOf(g), "flee");
    EXPECT_EQ(g._gathered, 0);
    EXPECT_EQ(g.FindInChildren<Engine::WorldText>()->text(), "0");
    auto piles = Engine::Scene::FindAll<GatherableResource>();
    ASSERT_EQ(piles.size(), 1u);
    EXPECT_EQ(piles[0]->_available, 7);
    // The pile lies where the gatherer stood, so the drop happens before it has run any distance.
    EXPECT_LT(Vec3::Distance(piles[0]->transform().position(), {0, 0, 0}), 0.01f);
    // A dropped pile keeps the template's full size until it is first taken from.
    EXPECT_FLOAT_EQ(piles[0]->transform().localScale().x, 1.0f);
    EXPECT_TRUE(AnimatorOf(g).GetBool("Flee"));
    EXPECT_TRUE(AgentOf(g).enabled());
    EXPECT_FLOAT_EQ(AgentOf(g).speed(), Flee::FLEE_SPEED);
    EXPECT_TRUE(g.FindInChildren<Engine::ParticleEffect>()->IsPlaying());
    // Heading 5 units straight away from the beast.
    const Vec3 goal = AgentOf(g).destination();
    // The beast is at x = 3 and the gatherer at 0, so away is (-1, 0, 0) and 5 units along it give
    // x = -5.
    EXPECT_NEAR(goal.x, -5, 0.2f);
    EXPECT_NEAR(goal.z, 0, 0.2f);

    Frames(30);
    EXPECT_EQ(StateOf(g), "flee");
    EXPECT_LT(g.transform().position().x, -0.5f);

    DetectorOf(g)._detectedBeast = nullptr;
    Frames(1);
    EXPECT_EQ(StateOf(g), "search");
    EXPECT_FLOAT_EQ(AgentOf(g).speed(), walking);
    EXPECT_FALSE(AnimatorOf(g).GetBool("Flee"));
    EXPECT_FALSE(AgentOf(g).enabled());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(FleeTest, NothingCarriedDropsNothing) {
    Island(40);
    Dropper();
    Gatherer& g = MakeGatherer({0, 0, 0});
    Frames(2);
    DetectorOf(g)._detectedBeast = &StandingBeast({3, 0, 0});
    Frames(1);
    ASSERT_EQ(StateOf(g), "flee");
    EXPECT_EQ(Piles(), 0);
}

TEST_F(FleeTest, WithoutADropperTheLoadIsKeptAndTheSpeedComesBack) {
    Island(40);
    Gatherer& g = MakeGatherer({0, 0, 0});
    Frames(2);
    g._gathered = 7;
    const float walking = AgentOf(g).speed();
    DetectorOf(g)._detectedBeast = &StandingBeast({3, 0, 0});
    Frames(1);
    ASSERT_EQ(StateOf(g), "flee");
    // The first count covers all errors and the second only those naming the dropper, so together
    // they show one error and nothing else.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "WoodDropper"), 1);
    EXPECT_EQ(g._gathered, 7);
    EXPECT_FLOAT_EQ(AgentOf(g).speed(), Flee::FLEE_SPEED);
    DetectorOf(g)._detectedBeast = nullptr;
    Frames(1);
    EXPECT_FLOAT_EQ(AgentOf(g).speed(), walking);
    EXPECT_EQ(g._gathered, 7);
}

TEST_F(FleeTest, ABeastInTheTriggerVolumeStartsAFleeThatLastsUntilItIsForgotten) {
    Island(40);
    Dropper();
    Gatherer& g = MakeGatherer({0, 0, 0}, true);
    Engine::SceneObject& o = Make("Beast", nullptr, false);
    // Sphere centres are (1, 0.5, 0) and (0, 1, 0), about 1.12 apart. The radii add up to 2.5, so
    // the volumes overlap from the start.
    o.transform().SetPosition({1, 0, 0});
    o.Add<Engine::RigidBody>()->SetKinematic(true);
    o.Add<Engine::Collider>()->MakeSphere(0.5f, {0, 0.5f, 0});
    o.Add<Beast>()->_destinations = {&o.transform()};
    o.SetActive(true);
    ASSERT_GT(RunUntil([&] { return In<Flee>(g); }, 10), 0);
    // It runs until the volumes part; the beast is forgotten 3 s later.
    float left = -1;
    const int frames = RunUntil([&] {
        const Vec3 volume = g.transform().position() + Vec3{0, 1, 0};
        const Vec3 body = o.transform().position() + Vec3{0, 0.5f, 0};
        // Only the first parting is recorded; -1 marks that it has not happened yet. The limit of
        // 2.5 is the gatherer's radius 2 plus the beast's 0.5, and must follow if either sphere
        // changes.
        if (left < 0 && Vec3::Distance(volume, body) > 2.5f) left = Engine::Time::Now();
        return !In<Flee>(g);
    }, 600);
    ASSERT_GT(frames, 0);
    ASSERT_GE(left, 0);
    EXPECT_NEAR(Engine::Time::Now() - left, 3.0f, 0.1f);
    EXPECT_EQ(StateOf(g), "search");
    EXPECT_FLOAT_EQ(AgentOf(g).speed(), 3.5f);
}

// Where the flee goes, for a gatherer at (0, 0, 0) on a 40 x 40 island (edges at +-20).
TEST_F(FleeTest, TheFleePointLiesFurtherFromTheBeastOnTheMesh) {
    struct Case {
        const char* name;
        Vec3 beast;
        Vec3 gatherer;
        Vec3 expected;
    };
    // Worked rows: north-west gives the direction (1, 0, -1) / sqrt 2, and 5 units of it are
    // 3.5355 on each axis. From z = 18 the raw goal is 23, beyond the edge at 20, so the mesh's
    // border is expected.
    const Case cases[] = {
        {"beast to the east", {3, 0, 0}, {0, 0, 0}, {-5, 0, 0}},
        {"beast to the north-west", {-2, 0, 2}, {0, 0, 0}, {3.5355f, 0, -3.5355f}},
        {"beast on top: the nearest mesh point", {4, 0, 4}, {4, 0, 4}, {4, 0, 4}},
        {"past the edge: the mesh's nearest point", {0, 0, 17}, {0, 0, 18}, {0, 0, 19.5f}},
        {"no mesh near: stays", {0, 0, 0}, {0, 0, 60}, {0, 0, 60}},
    };
    Island(40);
    Gatherer& g = MakeGatherer({0, 0, 0});
    Beast& beast = StandingBeast({0, 0, 0});
    EnemyDetector& detector = DetectorOf(g);
    detector._detectedBeast = &beast;
    Flee flee(g, &AgentOf(g), &detector, &AnimatorOf(g), nullptr);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Both are moved in each case, because one Flee serves the whole table and reads their
        // current positions.
        beast.transform().SetPosition(k.beast);
        g.transform().SetPosition(k.gatherer);
        const Vec3 p = flee.GetRandomPoint();
        EXPECT_NEAR(p.x, k.expected.x, 0.6f);
        EXPECT_NEAR(p.z, k.expected.z, 0.6f);
        EXPECT_NEAR(p.y, k.expected.y, 0.3f);
    }
}

}  // namespace
}  // namespace AITests
