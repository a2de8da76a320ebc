// The agents' demo scenes in-process, 60 game seconds at 1/60 s with seed 1, as armada --demo
// runs them.
#include <gtest/gtest.h>

#include <string>

#include "AI/Beasts/Beast.h"
#include "AI/Beasts/Flee.h"
#include "AI/Gatherers/Gatherer.h"
#include "App/Demos/GatherersDemo.h"
#include "App/Tools/AutoPlayer.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Navigation/NavAgent.h"
#include "Support/EngineFixture.h"

namespace {

class GatherersDemoTest : public TestSupport::EngineTest {
protected:
    GatherersDemoTest() { Engine::Assets::SetContentFolder(TARN_SOURCE_DIR "/content"); }
    ~GatherersDemoTest() override {
        // The demo was built on a reference to the application, so it has to go before it.
        demo.reset();
        app.reset();
        Engine::Assets::SetContentFolder("");
    }

    // Runs a demo from the start in a fresh application; the summary it prints.
    std::string Run(const std::string& scene, uint32_t seed = 1) {
        // Both are torn down before the new application is made, in the same order as in the
        // destructor. This lets one test call Run several times without state carrying over. The
        // summary is returned as a string, so it outlives the demo that made it.
        demo.reset();
        app.reset();
        app = std::make_unique<Engine::Application>();
        Engine::Assets::SetContentFolder(TARN_SOURCE_DIR "/content");
        GatherersDemoOptions options;
        options.scene = scene;
        options.seed = seed;
        demo = std::make_unique<GatherersDemo>(*app, options);
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(demo->Load()) << demo->failure();
        demo->RunHeadless();
        return demo->Summary();
    }

    std::unique_ptr<GatherersDemo> demo;
};

TEST_F(GatherersDemoTest, InTheGatherersSceneEveryGathererDelivers) {
    Run("AIGatherers");
    ASSERT_EQ(demo->gatherers().size(), 8u);
    for (const auto& w : demo->gatherers()) {
        ASSERT_TRUE(w.gatherer);
        EXPECT_GE(w.deliveries, 1) << w.gatherer->sceneObject().name();
    }
    // More than 160, so the total exceeds one full load of 20 for each of the eight gatherers.
    EXPECT_GT(demo->stockpile(), 8 * 20);
    EXPECT_EQ(demo->fleeEntries(), 0);
    EXPECT_EQ(demo->pilesDropped(), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

TEST_F(GatherersDemoTest, InTheBeastsSceneGatherersFleeDropTheirLoadsAndGatherAgain) {
    Run("AIBeasts");
    EXPECT_GE(demo->fleeEntries(), 1);
    EXPECT_GE(demo->pilesDropped(), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);

    // With the beasts gone every detector is empty at once: all go back to work.
    for (Beast* beast : Engine::Scene::FindAll<Beast>()) Engine::DestroyNow(&beast->sceneObject());
    // 15 s of game time. The test steps the application itself here, so it must call BeforeFrame
    // ahead of each tick.
    for (int i = 0; i < 15 * 60; ++i) {
        demo->BeforeFrame();
        app->Tick(1.0 / 60);
    }
    // One more call, so that the result of the last tick is taken in too.
    demo->BeforeFrame();
    int fled = 0;
    for (const auto& w : demo->gatherers()) {
        ASSERT_TRUE(w.gatherer);
        const std::string name = w.gatherer->sceneObject().name();
        if (w.fleeEntries > 0) {
            // Counted so that the loop cannot pass merely because no gatherer had fled.
            ++fled;
            EXPECT_TRUE(w.gatheredAfterFleeing) << name;
        }
        // Checked for all gatherers: none may keep its flee speed.
        EXPECT_FLOAT_EQ(w.gatherer->Get<Engine::NavAgent>()->speed(), 3.5f) << name;
    }
    EXPECT_GE(fled, 1);
}

// The same seed prints the same summary; the recorded hashes pin the outcome of seed 1.
TEST_F(GatherersDemoTest, TheSameSeedPrintsTheSameSummary) {
    struct Case {
        const char* scene;
        uint64_t hash;
    };
    const Case cases[] = {{"AIGatherers", 5715713802748349859ull}, {"AIBeasts", 3165114669031980034ull}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.scene);
        const std::string first = Run(k.scene);
        EXPECT_EQ(Run(k.scene), first);
        // A deliberate change to the scene's behaviour alters the hash, which then has to be
        // recorded anew; the summary is printed on failure to show what changed.
        EXPECT_EQ(AutoPlayer::Hash(first), k.hash) << first;
    }
    // Shows that the seed really reaches the simulation; otherwise the equality above would prove
    // little.
    EXPECT_NE(Run("AIBeasts", 2), Run("AIBeasts", 1));
}

}  // namespace
