/*
 * Follows a boat from launch to landing: where it starts and which way it faces, when its crew
 * joins the match count, and what happens at the shore. Two tests get their boat from Launch,
 * which saves an army, builds level and sea and taps the water; the heading test calls the spawner
 * directly, and the last test swaps in a boat loaded from content. Frames are stepped by hand
 * while the tests watch _activated, which turns true on landing, and the controller's countGreen
 * and greenList.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Math/Quat.h"
#include "Engine/Navigation/NavAgent.h"
#include "Game/Boats/Boat.h"
#include "Game/Boats/BoatContainer.h"
#include "Game/Units/BotRoot.h"
#include "Game/Match/GameController.h"
#include "Game/Support/BoatFixture.h"

using namespace Engine;
using HaldenScripts::Boat;

namespace {

// The limit is inclusive, and a NaN coordinate makes the comparison false, so a broken position
// fails the expectation.
bool Near(Vec3 a, Vec3 b, float eps = 1e-3f) { return Vec3::Distance(a, b) <= eps; }

class BoatSailingTest : public GameTests::BoatTest {
protected:
    // Army 0: a melee and a ranged unit; launched by a tap on the water.
    Boat& Launch(float speed = 5) {
        SaveArmy(0, {0, 1}, {{0, 0.5f, 0}, {0.5f, 0.5f, 0}}, {true, false});
        MakeLevel(3);
        MakeSea(speed);
        Frames(1);
        StartFight();
        Tap(kOnWater);
        // ASSERT_EQ cannot be used in a function that returns a value, so a missing boat is only
        // recorded here and the checked at() below guards the dereference.
        EXPECT_EQ(Boats().size(), 1u);
        return *Boats().at(0);
    }
    static std::vector<BotRoot*> Crew(const Boat& boat) { return boat.sceneObject().FindAllInChildren<BotRoot>(); }
};

TEST_F(BoatSailingTest, ABoatStartsTenUnitsBehindTheTapAndHeadsForTheNearestIsland) {
    struct Case {
        const char* name;
        std::vector<Vec3> islands;  // in scene order
        int target;
    };
    const Vec3 pick{-3, 1, -8};
    const Case cases[] = {
        {"the nearer of two", {{20, 0, 30}, {9, 5, -8}}, 1},
        {"equal distances: the first found", {{-3, 0, 4}, {9, 0, -8}}, 0},
        {"straight behind", {{-3, 0, -30}}, 0},
    };
    MakeLevel(3);
    MakeSea();
    island->SetTag("Untagged");  // only the islands of the case count
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SceneObject*> islands;
        for (Vec3 at : c.islands) {
            SceneObject& o = Make("CaseIsland");
            o.SetTag("Island");
            o.transform().SetPosition(at);
            islands.push_back(&o);
        }
        spawner->opensLevelBoat = 3;
        ASSERT_TRUE(spawner->SpawnBoat(pick));
        Transform& boat = Boats().back()->transform();
        // Height is dropped before normalising, so an island above or below the tap still gives a
        // level course. In the first case the island at (9, 5, -8) gives heading (1, 0, 0), and
        // the boat starts at (-13, 1, -8).
        Vec3 toIsland = islands[size_t(c.target)]->transform().position() - pick;
        toIsland.y = 0;
        const Vec3 heading = toIsland.Normalized();
        EXPECT_TRUE(Near(boat.up(), heading)) << boat.up().x << " " << boat.up().y << " " << boat.up().z;
        EXPECT_TRUE(Near(boat.position(), pick - heading * 10));
        // The boat sails along its local up axis. The 270 degree pitch lays that axis along -z,
        // and the extra 180 on the yaw turns it back onto the heading.
        const float yaw = std::atan2(heading.x, heading.z) * 180 / float(M_PI);
        const Quat expected = Quat::FromEuler(270, yaw + 180, 0);
        // A quaternion and its negative are the same rotation, so only the size of the dot product
        // matters.
        EXPECT_NEAR(std::abs(Quat::Dot(boat.rotation(), expected)), 1, 1e-4f);

        // It sails along that heading at its speed.
        const Vec3 start = boat.position();
        Frames(30, 0.02);
        EXPECT_TRUE(Near(boat.position(), start + heading * (5 * 0.6f), 1e-2f));
        for (SceneObject* o : islands) DestroyNow(o);
        DestroyNow(&Boats().back()->sceneObject());
    }
}

TEST_F(BoatSailingTest, TheCrewCountsForTheMatchSoonAfterTheLaunchAndLeavesOnLanding) {
    // The crew's agents are on in the template, as an authored unit might have them.
    for (const UnitData& entry : catalogue->unitsMelee) entry.bot->Get<NavAgent>()->SetEnabled(true);
    for (const UnitData& entry : catalogue->unitsRange) entry.bot->Get<NavAgent>()->SetEnabled(true);
    Random::Seed(7);
    Boat& boat = Launch(20);
    Frames(1, 0.005);  // the boat's first frame: the crew is built
    std::vector<BotRoot*> crew = Crew(boat);
    ASSERT_EQ(crew.size(), 2u);
    // The two short steps fall on either side of the crew's joining: at 0.005 s both units exist
    // but are not counted, and at 0.011 s both are.
    EXPECT_EQ(controller->countGreen(), 0);
    EXPECT_FALSE(crew[0]->onBoat);

    Frames(1, 0.006);
    EXPECT_EQ(controller->countGreen(), 2);
    for (BotRoot* bot : crew) {
        EXPECT_TRUE(bot->onBoat);
        EXPECT_FALSE(bot->agent->enabled());
    }
    EXPECT_FALSE(boat._activated);
    // The count and the list fill at different times: countGreen already includes the crew at sea,
    // while greenList receives them only on landing.
    EXPECT_TRUE(controller->greenList.empty());

    // About 27 units to the shore at 20 per second.
    for (int i = 0; i < 200 && !boat._activated; ++i) Frames(1, 0.02);
    // The loop gives up after 200 frames, which is 4 s or 80 units at this speed, so a boat that
    // never lands fails here instead of hanging the test.
    ASSERT_TRUE(boat._activated);
    EXPECT_EQ(boat.speed, 0);
    for (BotRoot* bot : crew) EXPECT_FALSE(bot->onBoat);
    ASSERT_EQ(controller->greenList.size(), 2u);
    EXPECT_EQ(controller->greenList[0].Get(), crew[0]);
    EXPECT_EQ(controller->greenList[1].Get(), crew[1]);
    const Vec3 landed = boat.transform().position();
    Frames(10, 0.02);
    EXPECT_TRUE(Near(boat.transform().position(), landed));
    Frames(30, 0.02);
    for (BotRoot* bot : crew) EXPECT_TRUE(bot->exitBoat || bot->agent->enabled()) << bot->sceneObject().name();

    // Pushed off and touching the island again: nobody is let off a second time.
    boat.transform().SetPosition(landed - boat.transform().up() * 6);
    // The boat's speed is 0 by now, so it stays 6 units off the shore for these frames, and the
    // move back makes a new contact.
    Frames(3, 0.02);
    boat.transform().SetPosition(landed);
    Frames(10, 0.02);
    EXPECT_EQ(controller->greenList.size(), 2u);
    EXPECT_EQ(controller->countGreen(), 2);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

TEST_F(BoatSailingTest, ACrewMemberLostOnTheWayIsSkippedAtTheShore) {
    Boat& boat = Launch(20);
    Frames(3, 0.01);
    std::vector<BotRoot*> crew = Crew(boat);
    ASSERT_EQ(crew.size(), 2u);
    EXPECT_EQ(controller->countGreen(), 2);
    // The member is removed after being counted but before landing. Its pointer in crew dangles
    // from here on, so only crew[1] may be used below.
    DestroyNow(&crew[0]->sceneObject());
    for (int i = 0; i < 200 && !boat._activated; ++i) Frames(1, 0.02);
    ASSERT_TRUE(boat._activated);
    ASSERT_EQ(controller->greenList.size(), 1u);
    EXPECT_EQ(controller->greenList[0].Get(), crew[1]);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

}  // namespace

namespace {

class AuthoredBoatTest : public GameTests::BoatTest {};

TEST_F(AuthoredBoatTest, TheAuthoredBoatSailsIntoTheIslandAndLetsItsCrewOff) {
    SaveArmy(0, {0}, {{0, 0, 0}}, {true});
    MakeLevel(1);
    MakeSea();
    Assets::SetContentFolder(std::string(TARN_SOURCE_DIR) + "/content");
    SceneObject* authored = Templates::Get("Boat");
    Assets::SetContentFolder("");
    ASSERT_NE(authored, nullptr);
    spawner->boat = authored;
    Frames(1);
    StartFight();
    Tap(kOnWater);
    ASSERT_EQ(Boats().size(), 1u);
    Boat& boat = *Boats()[0];
    // At most 1200 frames, or 24 s of game time, because the speed comes from the authored boat
    // and not from MakeSea.
    for (int i = 0; i < 60 * 20 && !boat._activated; ++i) Frames(1, 0.02);
    EXPECT_TRUE(boat._activated);
    EXPECT_EQ(controller->greenList.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
