/*
 * Checks the spawners, which copy a template from a list, from their own children or from a single
 * reference, and the triggers that set them off by call or by time. Clone and template spawners
 * put copies under themselves, while the timed spawner puts them at the scene root, so the tests
 * count children or roots to see what was made. Timed tests advance frames of a known length and
 * compare the result with game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Tarn/Gameplay/CloneSpawner.h"
#include "Tarn/Gameplay/SpawnTrigger.h"
#include "Tarn/Gameplay/TemplateSpawner.h"
#include "Tarn/Gameplay/TimeSpawnTrigger.h"
#include "Tarn/Gameplay/TimeSpawner.h"
#include "Tarn/Support/GameplayFixture.h"
#include "Tarn/Utilities/EnumerableSugar.h"

using namespace Engine;
using Tarn::Utilities::EnumerableSugar;

namespace {

class SpawnersTest : public TarnTests::GameplayTest {
protected:
    // A clone spawner at (3, 1, 0), turned, with children "A" and "B" placed off its centre.
    Tarn::Gameplay::CloneSpawner& Cloner() {
        SceneObject& spawner = Make("Cloner");
        spawner.transform().SetPosition({3, 1, 0});
        spawner.transform().SetEulerAngles({0, 90, 0});
        // The offset of 5 lets a test tell a copy placed at the spawner from one that kept its
        // template's own place.
        for (const char* name : {"A", "B"}) Make(name, &spawner.transform()).transform().SetLocalPosition({0, 5, 0});
        return *spawner.Add<Tarn::Gameplay::CloneSpawner>();
    }
    static int Roots() { return int(Scenes::Active().roots().size()); }
};

TEST_F(SpawnersTest, CloneSpawnerCopiesAChildAtItsPositionAndNeverAnEarlierCopy) {
    Random::Seed(3);
    Tarn::Gameplay::CloneSpawner& spawner = Cloner();
    // The first frame collects the two children as templates. Copies become children as well, but
    // must stay out of that list.
    Frames(1);
    ASSERT_EQ(spawner._templateObjects.size(), 2u);
    for (int i = 0; i < 20; ++i) {
        SceneObject* copy = spawner.Spawn();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform().parent(), &spawner.transform());
        EXPECT_LT(Vec3::Distance(copy->transform().position(), {3, 1, 0}), 1e-4f);
        // The spawner is turned by 90 degrees, yet the copy's world rotation must be identity, so
        // it does not take on its parent's turn.
        EXPECT_LT(Quat::Angle(copy->transform().rotation(), Quat::Identity()), 0.01f);
        EXPECT_TRUE(copy->name() == "A" || copy->name() == "B") << copy->name();
        EXPECT_EQ(copy->tag(), "Untagged") << "copied from an earlier copy";
        // Marks this copy: if a later spawn used it as a template, the tag would come along and
        // fail the check above.
        copy->SetTag("Copy");
    }
    // Two authored children and twenty copies.
    EXPECT_EQ(spawner.transform().childCount(), 22);
    EXPECT_EQ(spawner._templateObjects.size(), 2u);
}

TEST_F(SpawnersTest, CloneSpawnerWithoutChildrenFailsOnTheFirstFrame) {
    Make("Empty").Add<Tarn::Gameplay::CloneSpawner>();
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Exception, "No children in spawner!"), 1);
}

TEST_F(SpawnersTest, BadTemplatesSpawnNothing) {
    SceneObject& spawner = Make("Templates");
    auto* templates = spawner.Add<Tarn::TemplateSpawner>();
    EXPECT_THROW(
        {
            try {
                templates->Spawn();
            } catch (const EmptyError& e) {
                EXPECT_STREQ(e.what(), EnumerableSugar::kEmptyListMessage);
                // Rethrown so that EXPECT_THROW still sees the exception after its message has
                // been checked.
                throw;
            }
        },
        EmptyError);

    SceneObject& gone = Make("Gone");
    templates->_templateObjects.emplace_back(&gone);
    // Destroyed at once, so the list now holds a handle to an object that no longer exists.
    DestroyNow(&gone);
    templates->_templateObjects.emplace_back(nullptr);
    // Counted once "Gone" is out of the scene. Only "Live" may be added to the roots after this,
    // as copies go under the spawner.
    const int roots = Roots();
    // The first element is gone, so the list counts as empty; a gone later element is a missing object.
    EXPECT_THROW(templates->Spawn(), EmptyError);
    SceneObject& live = Make("Live");
    templates->_templateObjects = {&live, nullptr};
    int missing = 0;
    // Each draw either copies "Live" or meets the null entry and throws, so copies and throws must
    // add up to 40.
    for (int i = 0; i < 40; ++i) {
        try {
            templates->Spawn();
        } catch (const NullHandleError& e) {
            ++missing;
            EXPECT_NE(std::string(e.what()).find("Templates"), std::string::npos) << e.what();
        }
    }
    EXPECT_GT(missing, 0);
    EXPECT_EQ(spawner.transform().childCount(), 40 - missing) << "nothing spawned for a missing template";
    EXPECT_EQ(Roots(), roots + 1);
}

TEST_F(SpawnersTest, AFixedSeedRepeatsTheTemplates) {
    // Seeds first and then builds everything anew, so both runs begin from the same random state
    // and the same objects.
    const auto sequence = [this] {
        Random::Seed(11);
        SceneObject& spawner = Make("Templates");
        auto* templates = spawner.Add<Tarn::TemplateSpawner>();
        for (const char* name : {"X", "Y", "Z"}) templates->_templateObjects.emplace_back(&Make(name, nullptr, false));
        std::string names;
        for (int i = 0; i < 30; ++i) names += templates->Spawn()->name();
        return names;
    };
    const std::string first = sequence();
    // Starts the second run in a fresh application, so that nothing left by the first can help it
    // match.
    NewApplication();
    EXPECT_EQ(sequence(), first);
    // A spawner that gave the same template every time would also repeat itself, so all three
    // names must turn up.
    EXPECT_NE(first.find('X'), std::string::npos);
    EXPECT_NE(first.find('Y'), std::string::npos);
    EXPECT_NE(first.find('Z'), std::string::npos);
}

TEST_F(SpawnersTest, SpawnTriggerReturnsTheNewObjectOrLogsWithoutASpawner) {
    Tarn::Gameplay::CloneSpawner& spawner = Cloner();
    auto* trigger = spawner.sceneObject().Add<Tarn::Gameplay::SpawnTrigger>();
    Frames(1);
    SceneObject* made = trigger->Trigger();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().parent(), &spawner.transform());
    EXPECT_EQ(spawner.transform().childCount(), 3);

    auto* lonely = Make("Lonely").Add<Tarn::Gameplay::SpawnTrigger>();
    EXPECT_EQ(lonely->Trigger(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Lonely"), 1);
}

TEST_F(SpawnersTest, TimeSpawnTriggerFiresOnceAfterItsDelayInGameTime) {
    for (float scale : {1.0f, 0.5f}) {
        Time::SetScale(scale);
        Tarn::Gameplay::CloneSpawner& spawner = Cloner();
        auto* trigger = spawner.sceneObject().Add<Tarn::Gameplay::TimeSpawnTrigger>();
        trigger->_delayBetweenSpawns = 1;
        int firedAtFrame = -1;
        // 300 frames of 0.02 s are 6 real seconds, or 3 of game time at scale 0.5. That is well
        // past the delay of 1, so a second spawn would show.
        for (int frame = 0; frame < 300; ++frame) {
            Frames(1, 0.02);
            if (firedAtFrame < 0 && spawner.transform().childCount() == 3) firedAtFrame = frame;
        }
        EXPECT_EQ(spawner.transform().childCount(), 3) << "once, scale " << scale;
        ASSERT_GE(firedAtFrame, 0);
        // Frames count from 0, hence the added 1: firing at frame 49 means 50 * 0.02 = 1 s, and at
        // scale 0.5 frame 99 means 2 s.
        const float realSeconds = float(firedAtFrame + 1) * 0.02f;
        EXPECT_NEAR(realSeconds, 1.0f / scale, 0.05f) << "scale " << scale;
        Destroy(&spawner.sceneObject());
        Frames(1);
    }
}

TEST_F(SpawnersTest, TimeSpawnerSpawnsOncePerSecondAtTheSceneRoot) {
    SceneObject& original = Make("Rock", nullptr, false);
    SceneObject& spawner = Make("Spawner");
    spawner.transform().SetPosition({1, 2, 3});
    spawner.transform().SetEulerAngles({0, 45, 0});
    auto* time = spawner.Add<Tarn::Gameplay::TimeSpawner>();
    time->templateObject = &original.transform();
    // Equal ends leave nothing to chance: the delay is one second each time.
    time->_delayBetweenSpawns = {1, 1};
    const int roots = Roots();
    Frames(600, 1.0 / 60);  // ten seconds of game time
    const int spawned = Roots() - roots;
    // One spawn a second makes about ten; one either way allows for a spawn at the very start and
    // for rounding in the summed frame times.
    EXPECT_GE(spawned, 9);
    EXPECT_LE(spawned, 11);
    for (SceneObject* root : Scenes::Active().roots()) {
        if (root == &original || root->name() != "Rock") continue;
        EXPECT_LT(Vec3::Distance(root->transform().position(), {1, 2, 3}), 1e-4f);
        EXPECT_LT(Quat::Angle(root->transform().rotation(), spawner.transform().rotation()), 0.01f);
    }
    // The next time must already lie ahead, or the spawner would be due again on the very next
    // frame.
    EXPECT_GT(time->_timeOfNextSpawn, Time::Now());

    // Disabled, it waits.
    time->SetEnabled(false);
    const int before = Roots();
    // Two seconds, in which an enabled spawner would have made about two more.
    Frames(120, 1.0 / 60);
    EXPECT_EQ(Roots(), before);
}

}  // namespace
