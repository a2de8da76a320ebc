/*
 * Checks how a beast goes round its waypoints and how a detector remembers and forgets the beasts
 * it senses. The fixture builds beasts and a bare detector as physics objects, and the tests move
 * them by hand or let them walk, then run frames so that the physics can report who enters and
 * leaves. Objects are created inactive, fitted out and switched on last, so they wake with their
 * parts in place.
 */
#include <string>
#include <vector>

#include "AI/Support/GathererFixture.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"

namespace AITests {
namespace {

using Engine::Vec3;

class BeastTest : public GathererTest {
protected:
    // A beast with `waypoints` waypoints at x = 10, 20, 30 ... along z = 5; with an agent when
    // `walking`, and a kinematic body with a solid collider that detectors sense.
    Beast& MakeBeast(int waypoints, Vec3 position, bool walking, const std::string& name = "Beast") {
        Engine::SceneObject& o = Make(name, nullptr, false);
        o.transform().SetPosition(position);
        if (walking) o.Add<Engine::NavAgent>();
        // Being kinematic, the body stays where SetPosition puts it, so a test can move the beast
        // in and out of a volume at will.
        o.Add<Engine::RigidBody>()->SetKinematic(true);
        o.Add<Engine::Collider>()->MakeSphere(0.5f, {0, 0.5f, 0});
        auto* beast = o.Add<Beast>();
        for (int i = 0; i < waypoints; ++i) {
            Engine::SceneObject& w = Make(name + "Waypoint" + std::to_string(i));
            // Waypoint i stands at x = -6 + 6i, which gives -6, 0 and 6 for three waypoints.
            w.transform().SetPosition({-6.0f + 6.0f * float(i), 0, 5});
            beast->_destinations.push_back(&w.transform());
        }
        o.SetActive(true);
        return *beast;
    }
    // What a gatherer carries to sense beasts, without the gatherer (which would run away):
    // a kinematic body and a trigger volume of radius 2 around (0, 1, 0).
    EnemyDetector& Sensor() {
        Engine::SceneObject& o = Make("Sensor", nullptr, false);
        o.Add<Engine::RigidBody>()->SetKinematic(true);
        auto* volume = o.Add<Engine::Collider>();
        // A beast at x = 1 overlaps this volume, and one at x = 10 is well outside it.
        volume->MakeSphere(2, {0, 1, 0});
        volume->SetTrigger(true);
        auto* detector = o.Add<EnemyDetector>();
        o.SetActive(true);
        return *detector;
    }
    // Returns -1 for a point that matches no waypoint, so a stray destination shows up in the
    // recorded order.
    static int IndexOf(const Beast& b, Vec3 p) {
        for (size_t i = 0; i < b._destinations.size(); ++i)
            if (Vec3::Distance(b._destinations[i]->position(), p) < 1e-4f) return int(i);
        return -1;
    }
};

TEST_F(BeastTest, WaypointsComeInACircuitStartingWithTheSecond) {
    struct Case {
        int waypoints;
        std::vector<int> order;
    };
    // The step to the next waypoint comes before the read, so three waypoints give 1, 2, 0, 1.
    // With a single one the step wraps back to 0 each time.
    const Case cases[] = {{3, {1, 2, 0, 1}}, {1, {0, 0}}, {2, {1, 0, 1}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.waypoints) + " waypoints");
        Beast& beast = MakeBeast(k.waypoints, {0, 0, 0}, false, "Beast" + std::to_string(k.waypoints));
        std::vector<int> order;
        // Each call moves the beast on to its next waypoint, so it is made exactly once per
        // expected entry.
        for (size_t i = 0; i < k.order.size(); ++i) order.push_back(IndexOf(beast, beast.GetNextDestination()));
        EXPECT_EQ(order, k.order);
    }
}

TEST_F(BeastTest, APatrollingBeastWalksToEachWaypointInTurn) {
    Island(40);
    Beast& beast = MakeBeast(3, {-6, 0, 5}, true);
    std::vector<int> heading;
    RunUntil([&] {
        const int i = IndexOf(beast, beast.Get<Engine::NavAgent>()->destination());
        // The destination is polled each frame and noted only when it changes, so the list holds
        // the order of the targets and not the time spent on each. The fourth entry shows the
        // circuit closing.
        if (heading.empty() || heading.back() != i) heading.push_back(i);
        return heading.size() >= 4;
    }, 1800);
    EXPECT_EQ(heading, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(BeastTest, ABeastWithoutWaypointsStandsStillAndSaysSoOnce) {
    Island(40);
    Beast& beast = MakeBeast(0, {2, 0, 2}, true);
    const Vec3 start = beast.transform().position();
    Frames(120);
    EXPECT_LT(Vec3::Distance(beast.transform().position(), start), 0.05f);
    EXPECT_FALSE(beast.Get<Engine::NavAgent>()->hasPath());
    // The message is logged once although 120 frames pass.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "waypoints"), 1);
}

TEST_F(BeastTest, ABeastIsForgottenThreeSecondsAfterItLeftEvenIfItCameBack) {
    Island(40);
    EnemyDetector& detector = Sensor();
    Beast& beast = MakeBeast(1, {10, 0, 0}, false);
    const auto moveTo = [&](Vec3 p) { beast.transform().SetPosition(p); };
    Frames(3);
    EXPECT_FALSE(detector.EnemyInRange());

    moveTo({1, 0, 0});
    Frames(3);
    ASSERT_TRUE(detector.EnemyInRange());
    EXPECT_EQ(detector.GetNearestBeastPosition(), Vec3(1, 0, 0));

    moveTo({10, 0, 0});
    Frames(3);
    const float left = Engine::Time::Now();
    // Leaving the volume does not clear the beast at once; it only starts the wait.
    EXPECT_TRUE(detector.EnemyInRange());
    Frames(60);  // back inside within the 3 s
    moveTo({1, 0, 0});
    // The beast is back inside after one second, but the wait runs on from the moment it left. The
    // limit of 300 frames is five seconds, enough for the remaining two.
    const int forgotten = RunUntil([&] { return !detector.EnemyInRange(); }, 300);
    ASSERT_GT(forgotten, 0);
    EXPECT_NEAR(Engine::Time::Now() - left, 3.0f, 0.1f);
    // Still inside, it is sensed again only when it next enters.
    Frames(60);
    EXPECT_FALSE(detector.EnemyInRange());
    EXPECT_EQ(detector.GetNearestBeastPosition(), Vec3(0, 0, 0));
    // Being forgotten does not end the overlap, so the beast has to leave and come in again. The
    // three frames after each move let the physics notice both steps.
    moveTo({10, 0, 0});
    Frames(3);
    moveTo({1, 0, 0});
    Frames(3);
    EXPECT_TRUE(detector.EnemyInRange());
}

TEST_F(BeastTest, ALaterBeastReplacesAnEarlierOneAndADestroyedBeastIsAbsent) {
    Island(40);
    EnemyDetector& detector = Sensor();
    Beast& first = MakeBeast(1, {1, 0, 0}, false, "First");
    Frames(3);
    ASSERT_EQ(detector._detectedBeast.Get(), &first);
    // The first beast has not left, so this shows that the newest arrival takes the detector's
    // single place.
    Beast& second = MakeBeast(1, {-1, 0, 0}, false, "Second");
    Frames(3);
    EXPECT_EQ(detector._detectedBeast.Get(), &second);
    Engine::DestroyNow(&second.sceneObject());
    // No frame has run since the destruction, so the detector must see by itself that its beast is
    // gone. It does not fall back to the first one, which is still inside.
    EXPECT_FALSE(detector.EnemyInRange());
    EXPECT_EQ(detector.GetNearestBeastPosition(), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace AITests
