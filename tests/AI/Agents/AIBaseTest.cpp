// The agent base: think steps, the settings' switches, the level's end, the state label and
// GetNearest.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AI/Agents/AIBase.h"
#include "AI/Agents/LambdaState.h"
#include "AI/Agents/MoveTowardsTargetState.h"
#include "Engine/Physics/RigidBody.h"
#include "AI/Agents/UnitHasher.h"
#include "AI/Support/AgentFixture.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Tarn/Core/GameStates.h"
#include "Tarn/Gameplay/Enemy.h"

using namespace AITests;

namespace {

namespace Probes {
// A state without commentary: the label falls back to its class name.
class Wander : public AIState {
public:
    void OnEnter() override {}
    void Tick() override {}
    void OnExit() override {}
};
}  // namespace Probes

// One lambda state that counts its ticks; the think step counts too.
class ProbeAI : public Tarn::AIBase {
public:
    // The walk state's lambda raises stateTicks and the Tick override raises thinks, so a test can
    // tell a frame in which the machine ran from one in which the think step ran too.
    int stateTicks = 0;
    int thinks = 0;
    std::string commentary = "Walk";
    std::string extra;
    // Read by the transition out of the walk state on each check. No transition leads back, so an
    // agent that has become unnamed stays in Wander.
    bool unnamed = false;
    using AIBase::GetNearest;

protected:
    // The states are built before they are handed over, because the machine and the transition
    // take raw pointers. The members below own them and have to live for as long as the machine
    // ticks.
    void InitStateMachine() override {
        _fsm = std::make_unique<StateMachine>();
        _walk = std::make_unique<Tarn::LambdaState>([this] { ++stateTicks; }, commentary);
        _wander = std::make_unique<Probes::Wander>();
        _fsm->SetState(_walk.get());
        At(_walk.get(), _wander.get(), [this] { return unnamed; });
    }
    std::string GetAdditionalFsmDebugInfo() override { return extra; }
    void Tick() override { ++thinks; }

private:
    std::unique_ptr<Tarn::LambdaState> _walk;
    std::unique_ptr<Probes::Wander> _wander;
};

class AIBaseTest : public AgentTest {
protected:
    ProbeAI& Agent(const std::string& name = "Agent", Engine::Vec3 position = {}) {
        return *At(name, position).Add<ProbeAI>();
    }
};

// Twelve frames of 0.25 s make three seconds. A delay of 1 gives three thinks, while 0 and -1 give
// one per frame. With time stopped the two differ: a negative delay still thinks in all 12 frames,
// but a delay of 0 waits for time to pass and never thinks.
TEST_F(AIBaseTest, ThinkStepsInThreeSecondsOfQuarterSecondFrames) {
    struct Case {
        float tickDelay;
        float timeScale;
        int thinks;
    };
    const Case cases[] = {{1, 1, 3}, {-1, 1, 12}, {0, 1, 12}, {-1, 0, 12}, {0, 0, 0}};
    for (const Case& c : cases) {
        Fresh();
        // Allows frames of up to one second, so that the 0.25 s steps count in full.
        Engine::Time::SetMaxFrameDelta(1);
        Engine::Time::SetScale(c.timeScale);
        ProbeAI& agent = Agent();
        agent._tickDelay = c.tickDelay;
        Frames(12, 0.25);
        EXPECT_EQ(agent.thinks, c.thinks) << "delay " << c.tickDelay << ", time scale " << c.timeScale;
        EXPECT_EQ(agent.stateTicks, 12) << "the machine ticks every frame";
        // The scale is static state. EXPECT does not leave the function, so it is put back to 1
        // even after a failed check.
        Engine::Time::SetScale(1);
    }
}

TEST_F(AIBaseTest, WithTheAISwitchedOffNothingRuns) {
    settings->isAIEnabled = false;
    ProbeAI& agent = Agent();
    // With the AI on, a negative delay would think in every frame, so zero thinks can only come
    // from the switch.
    agent._tickDelay = -1;
    Frames(10);
    EXPECT_EQ(agent.stateTicks, 0);
    EXPECT_EQ(agent.thinks, 0);
}

TEST_F(AIBaseTest, TheLevelsEndSwitchesEveryAgentOff) {
    for (const bool win : {true, false}) {
        Fresh();
        ProbeAI& a = Agent("A");
        ProbeAI& b = Agent("B");
        Frames(2);
        if (win)
            machine->Push<Tarn::Core::WinState>();
        else
            machine->Push<Tarn::Core::LoseState>();
        // The counts are taken after the push, so a tick made up to that point does not matter.
        // What counts is that the next five frames add none.
        const int ticksA = a.stateTicks, ticksB = b.stateTicks;
        Frames(5);
        EXPECT_FALSE(a.enabled()) << (win ? "win" : "lose");
        EXPECT_FALSE(b.enabled()) << (win ? "win" : "lose");
        EXPECT_EQ(a.stateTicks, ticksA);
        EXPECT_EQ(b.stateTicks, ticksB);
    }
}

TEST_F(AIBaseTest, TheLabelShowsTheCommentaryOrTheClassNameAndTheExtraInfo) {
    // Both settings have to be in place before the agent is made, because the label is built
    // during creation: it is checked below before any frame has run.
    settings->fsmDebugEnabled = true;
    settings->debugCanvasTemplate = &LabelTemplate();
    ProbeAI& agent = Agent();
    ASSERT_TRUE(agent._stateLabel);
    // The label's text sits two levels below the agent: its parent is the root of the label and
    // hangs directly on the agent, with no offset.
    EXPECT_EQ(&agent._stateLabel->transform().parent()->parent()->sceneObject(), &agent.sceneObject());
    EXPECT_EQ(agent._stateLabel->transform().parent()->localPosition(), Engine::Vec3{});
    agent.extra = " (3)";
    Frames(1);
    EXPECT_EQ(agent._stateLabel->text(), "Walk (3)");
    // The next frame takes the transition to Wander, which has no commentary. The label then shows
    // the bare class name, without the enclosing namespaces, and still appends the extra info.
    agent.unnamed = true;
    Frames(1);
    EXPECT_EQ(agent._stateLabel->text(), "Wander (3)");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(AIBaseTest, AMissingOrTextlessLabelTemplateIsReportedOnceAndTheAgentRuns) {
    for (const bool withTemplate : {false, true}) {
        Fresh();
        settings->fsmDebugEnabled = true;
        // LabelTemplate(false) stands for a template without a text, the second way in which a
        // label cannot be made.
        if (withTemplate) settings->debugCanvasTemplate = &LabelTemplate(false);
        // The log carries over from one pass to the next, so the total is compared with its value
        // just before the agent is made.
        const int before = log.Count(Engine::LogLevel::Error);
        ProbeAI& agent = Agent("Scout");
        Frames(3);
        EXPECT_FALSE(agent._stateLabel);
        EXPECT_EQ(agent.stateTicks, 3);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), before + 1);
        // Each pass adds one error that names the agent, so the count is 1 after the pass without
        // a template and 2 after the pass with one.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Scout"), withTemplate ? 2 : 1);
    }
}

TEST_F(AIBaseTest, WithoutTheSettingsAssetAgentsRunOnTheDefaultsAndOneErrorIsLogged) {
    // The old application is destroyed before the new one is built. Assigning the new one directly
    // would have both alive for a moment, since the right side is evaluated first.
    app.reset();
    app = std::make_unique<Engine::Application>();
    // The core settings are still supplied, so that the general AI settings are the only asset
    // missing and the single error can be pinned on them.
    core = &Engine::Assets::Add<Tarn::Utils::CoreSettings>("CoreSettings");
    Engine::Assets::SetContentFolder(TARN_SOURCE_DIR "/tests/AI/Agents/no-content");
    const int before = log.Count(Engine::LogLevel::Error);
    ProbeAI& a = Agent("A");
    ProbeAI& b = Agent("B");
    Frames(4);
    EXPECT_EQ(a.stateTicks, 4);
    EXPECT_EQ(b.stateTicks, 4);
    EXPECT_FALSE(a._stateLabel);
    // Two agents ask for the missing settings, yet only one error is added: the failure is
    // reported once, not per agent.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), before + 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "GeneralAISettings"), 1);
    // The content folder is static, so it is changed again to keep later tests from looking in the
    // one used here.
    Engine::Assets::SetContentFolder("");
}

// Chases its own body: "Face to yourself!" leaves the state's tick and the agent's frame step.
class SelfChaserAI : public Tarn::AIBase {
public:
    int thinks = 0;

protected:
    void InitStateMachine() override {
        _fsm = std::make_unique<StateMachine>();
        // The cast picks the rigid body constructor; a bare nullptr would fit the one for
        // character bodies as well. The supplier returns the agent's own transform, which makes
        // the chase fail on each tick.
        _chase = std::make_unique<Tarn::AI::Hunter::MoveTowardsTargetState>(
            transform(), static_cast<Engine::RigidBody*>(nullptr), [this] { return &transform(); }, Engine::Vec2{1, 1}, 1);
        _fsm->SetState(_chase.get());
    }
    void Tick() override { ++thinks; }

private:
    std::unique_ptr<Tarn::AI::Hunter::MoveTowardsTargetState> _chase;
};

TEST_F(AIBaseTest, FacingYourselfSkipsTheLabelAndTheThinkStepAndIsLoggedEveryFrame) {
    settings->fsmDebugEnabled = true;
    settings->debugCanvasTemplate = &LabelTemplate();
    auto* agent = Make("Loner").Add<SelfChaserAI>();
    // A negative delay asks for a think step in each frame, so a count of zero shows that the
    // error cut the frame short before that step.
    agent->_tickDelay = -1;
    ASSERT_TRUE(agent->_stateLabel);
    Frames(3);
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception, "Face to yourself!"), 3);
    EXPECT_EQ(agent->thinks, 0);
    // The text is still empty because the label is written after the machine has ticked. The error
    // is logged once per frame and does not switch the agent off, so the three frames give three
    // entries.
    EXPECT_EQ(agent->_stateLabel->text(), "");
    EXPECT_TRUE(agent->enabled());
}

// Both agents must hold the same hasher, and making them must not leave a second one in the scene.
TEST_F(AIBaseTest, CreationFindsTheScenesUnitHasher) {
    ProbeAI& a = Agent("A");
    ProbeAI& b = Agent("B");
    ASSERT_TRUE(a._hasher);
    EXPECT_EQ(a._hasher.Get(), b._hasher.Get());
    EXPECT_EQ(Engine::Scene::FindAll<Tarn::UnitHasher>().size(), 1u);
}

TEST_F(AIBaseTest, GetNearestTakesTheFirstQualifyingUnitInOrder) {
    struct Case {
        const char* what;
        std::vector<float> distances;  // along x; NaN marks the agent itself
        float d;
        int refused = -1;    // the predicate refuses this unit
        int destroyed = -1;  // this unit is being destroyed
        int expected;        // index, -1 for none
    };
    // NaN is unequal to everything, itself included, so the loop below has to recognise the mark
    // with isnan and not with a comparison.
    const float self = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"a unit exactly at d and the agent itself are ignored", {5, self}, 5, -1, -1, -1},
        {"just inside d", {5, 4.99f}, 5, -1, -1, 1},
        {"the first in order beats a nearer later one", {4, 1}, 5, -1, -1, 0},
        {"a refused unit is skipped", {1, 2}, 5, 0, -1, 1},
        {"a destroyed unit is skipped", {1, 2}, 5, -1, 0, 1},
        {"a negative d counts like its absolute value", {3, 6}, -5, -1, -1, 0},
        {"nothing within d", {6, 7}, 5, -1, -1, -1},
    };
    for (const Case& c : cases) {
        Fresh();
        ProbeAI& agent = Agent();
        // The agent carries an Enemy as well, so it can appear in its own list of units. It stands
        // at the origin, so a unit's x is also its distance.
        agent.sceneObject().Add<Tarn::Enemy>();
        std::vector<Tarn::Enemy*> units;
        for (size_t i = 0; i < c.distances.size(); ++i) {
            if (std::isnan(c.distances[i])) {
                units.push_back(agent.sceneObject().Get<Tarn::Enemy>());
                continue;
            }
            units.push_back(At("Unit" + std::to_string(i), {c.distances[i], 0, 0}).Add<Tarn::Enemy>());
        }
        // Destroy only marks the object here, as no frame runs afterwards. The pointer in the list
        // stays valid, and GetNearest has to notice the mark by itself.
        if (c.destroyed >= 0) Engine::Destroy(&units[size_t(c.destroyed)]->sceneObject());
        const Tarn::Enemy* refused = c.refused >= 0 ? units[size_t(c.refused)] : nullptr;
        // For distances {4, 1} and d = 5 both units qualify, and the result is index 0: the search
        // stops at the first match and does not compare distances.
        const Engine::Transform* found =
            agent.GetNearest(units, c.d, [refused](const Tarn::Enemy& e) { return &e != refused; });
        const Engine::Transform* expected = c.expected >= 0 ? &units[size_t(c.expected)]->transform() : nullptr;
        EXPECT_EQ(found, expected) << c.what;
        // Without a predicate every unit is accepted.
        if (c.refused < 0) {
            EXPECT_EQ(agent.GetNearest(units, c.d), expected) << c.what << " (no predicate)";
        }
    }
}

}  // namespace
