// The hunters demo in-process, as armada --demo hunters runs it headless (seed 1, 1/60 s frames).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AI/Agents/SampleAI.h"
#include "App/Demos/DemoAgent.h"
#include "App/Demos/HuntersDemo.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/CharacterBody.h"
#include "Engine/UI/UiText.h"
#include "Support/EngineFixture.h"

namespace {

// Runs the hunters demo for 32 seconds, checking its cast before the run and its outcome after it.
// The fixture sets the content folder, and the test builds the demo on the base fixture's app.
// Load has to succeed before the agents are read, and RunHeadless fills in the records that are
// then compared with the win frame and the summary text.
class HuntersDemoTest : public TestSupport::EngineTest {
protected:
    HuntersDemoTest() { Engine::Assets::SetContentFolder(TARN_SOURCE_DIR "/content"); }
    ~HuntersDemoTest() override {
        // The demo was built on *app, so it goes first; left to member destruction, it would
        // outlive the app reset below.
        demo.reset();
        app.reset();
        Engine::Assets::SetContentFolder("");
    }

    std::unique_ptr<HuntersDemo> demo;
};

TEST_F(HuntersDemoTest, TheSampleFollowsTheKeysHuntersCatchUpAndTheWinStopsEveryAgent) {
    HuntersDemoOptions options;
    options.seconds = 32;
    demo = std::make_unique<HuntersDemo>(*app, options);
    ASSERT_TRUE(demo->Load()) << demo->failure();

    // Six hunters and six prey, half of each on character controllers, all with a label.
    int hunters = 0, controllers = 0;
    for (const auto& w : demo->agents()) {
        ASSERT_TRUE(w.agent);
        hunters += w.hunter ? 1 : 0;
        controllers += w.agent->Get<Engine::CharacterBody>() ? 1 : 0;
        EXPECT_TRUE(w.agent->_stateLabel) << w.name;
    }
    EXPECT_EQ(demo->agents().size(), 12u);
    EXPECT_EQ(hunters, 6);
    EXPECT_EQ(controllers, 6);
    auto* sample = Engine::Scene::FindFirst<Tarn::SampleAI>();
    ASSERT_NE(sample, nullptr);
    ASSERT_TRUE(sample->_stateLabel);

    demo->RunHeadless();
    EXPECT_EQ(demo->sampleStates(), (std::vector<std::string>{"Idle", "Run", "Rush", "Idle", "Run"}));
    EXPECT_EQ(sample->_stateLabel->text(), "Run");
    for (const auto& w : demo->agents()) {
        if (w.hunter) {
            EXPECT_LT(w.closest, 1) << w.name;
        }
        EXPECT_EQ(w.stoppedFrame, demo->winFrame()) << w.name;
        EXPECT_FALSE(w.agent->enabled()) << w.name;
    }
    // The equalities above would also hold if every frame number had stayed 0, so the win frame
    // has to be positive.
    EXPECT_GT(demo->winFrame(), 0);
    EXPECT_EQ(demo->sampleStoppedFrame(), demo->winFrame());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    const std::string summary = demo->Summary();
    EXPECT_NE(summary.find("sample Idle>Run>Rush>Idle>Run"), std::string::npos) << summary;
    // Thirteen is the twelve listed agents plus the sample, which is found through the scene.
    EXPECT_NE(summary.find("13 of 13 agents stopped"), std::string::npos) << summary;
}

}  // namespace
