#include <memory>
#include <string>
#include <vector>

#include "AI/Machine/StateMachine.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Time.h"
#include "Support/EngineFixture.h"

namespace {

// Writes "enter A", "tick A", "exit A" into a shared journal.
class Recording : public AIState {
public:
    Recording(std::string name, std::vector<std::string>& journal) : _name(std::move(name)), _journal(&journal) {}
    void OnEnter() override { _journal->push_back("enter " + _name); }
    void Tick() override { _journal->push_back("tick " + _name); }
    void OnExit() override { _journal->push_back("exit " + _name); }

private:
    std::string _name;
    std::vector<std::string>* _journal;
};

// Same behaviour, another class: transitions are stored per class.
class OtherRecording : public Recording {
public:
    using Recording::Recording;
};

class StateMachineTest : public TestSupport::EngineTest {
protected:
    std::vector<std::string> journal;
    Recording a{"A", journal};
    Recording a2{"A2", journal};
    OtherRecording b{"B", journal};
    OtherRecording c{"C", journal};
};

// Which transition fires from A when several are true: the machine's choice rules.
struct ChoiceCase {
    const char* name;
    bool anyTrue;      // an any-state transition to C
    bool firstTrue;    // A's first own transition, to B
    bool secondTrue;   // A's second own transition, to C
    const char* expected;  // the state after one Tick
};

TEST_F(StateMachineTest, ChoosesAnyStateFirstThenTheFirstTrueOwnTransition) {
    const ChoiceCase cases[] = {
        {"any state before own", true, true, false, "C"},
        {"first true own wins", false, true, true, "B"},
        {"a false first is skipped", false, false, true, "C"},
        {"nothing true stays", false, false, false, "A"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        StateMachine m(0);
        m.AddAnyTransition(&c, [&] { return k.anyTrue; });
        m.AddTransition(&a, &b, [&] { return k.firstTrue; });
        m.AddTransition(&a, &c, [&] { return k.secondTrue; });
        m.SetState(&a);
        m.Tick();
        const AIState* expected = std::string(k.expected) == "A" ? static_cast<AIState*>(&a)
                                  : std::string(k.expected) == "B" ? static_cast<AIState*>(&b)
                                                                  : static_cast<AIState*>(&c);
        EXPECT_EQ(m.CurrentState(), expected);
    }
}

TEST_F(StateMachineTest, StatesOfOneClassShareOneListAndTheNewStateTicksAtOnce) {
    StateMachine m(0);
    bool go = false;
    // Added from `a`, it leaves `a2` too: both are Recording.
    m.AddTransition(&a, &b, [&] { return go; });
    m.SetState(&a2);
    m.Tick();
    EXPECT_EQ(m.CurrentState(), &a2);
    go = true;
    journal.clear();
    m.Tick();
    EXPECT_EQ(m.CurrentState(), &b);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit A2", "enter B", "tick B"}));
    // B's class has no list of its own, and a subclass is not its base: B stays.
    m.Tick();
    EXPECT_EQ(m.CurrentState(), &b);
}

TEST_F(StateMachineTest, ATransitionAddedAfterTheStateIsSetLeavesItToo) {
    // The current class had no list yet when the state was set, then gets its first and second.
    StateMachine m(0);
    bool toB = false, toA = false;
    m.SetState(&a);
    m.AddTransition(&a2, &b, [&] { return toB; });
    toB = true;
    m.Tick();
    EXPECT_EQ(m.CurrentState(), &b);
    m.AddTransition(&b, &a, [&] { return toA; });
    m.AddTransition(&c, &a2, [] { return true; });
    toA = true;
    m.Tick();
    EXPECT_EQ(m.CurrentState(), &a);  // the first true of the list B joined
}

TEST_F(StateMachineTest, SettingTheCurrentStateAgainOrALastingAnyConditionNeverReenters) {
    StateMachine m(0);
    m.AddAnyTransition(&b, [] { return true; });
    m.SetState(&a);
    journal.clear();
    m.SetState(&a);
    EXPECT_TRUE(journal.empty());
    for (int i = 0; i < 3; ++i) m.Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit A", "enter B", "tick B", "tick B", "tick B"}));
}

TEST_F(StateMachineTest, AMissingStateIsRefusedAndChangesNothing) {
    StateMachine m(0);
    m.SetState(&a);
    journal.clear();
    EXPECT_THROW(m.SetState(nullptr), Engine::NullArgumentError);
    EXPECT_EQ(m.CurrentState(), &a);
    EXPECT_TRUE(journal.empty());
    EXPECT_THROW(m.AddTransition(nullptr, &b, [] { return true; }), Engine::NullArgumentError);
    EXPECT_THROW(m.AddAnyTransition(nullptr, [] { return true; }), Engine::NullArgumentError);
}

// Frames of 0.1 s: the game clock reads 0.3 after three, 0.5 after five.
TEST_F(StateMachineTest, TheDecisionDelayDropsChangesAndNeverQueuesThem) {
    struct DelayCase {
        float delay;
        int framesBeforeRequest;
        bool admitted;
    };
    const DelayCase cases[] = {{0.5f, 3, false}, {0.5f, 5, true}, {0, 0, true}, {-1, 0, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE("delay " + std::to_string(k.delay) + " after " + std::to_string(k.framesBeforeRequest) + " frames");
        StateMachine m(k.delay);
        const float start = Engine::Time::Now();
        m.SetState(&a);  // the change that starts the delay
        Frames(k.framesBeforeRequest, 0.1);
        ASSERT_NEAR(Engine::Time::Now() - start, 0.1f * float(k.framesBeforeRequest), 1e-4f);
        m.SetState(&b);
        EXPECT_EQ(m.CurrentState(), k.admitted ? static_cast<AIState*>(&b) : static_cast<AIState*>(&a));
        if (!k.admitted) {
            // Dropped, not kept for later: the delay runs out and nothing changes by itself.
            Frames(5, 0.1);
            m.Tick();
            EXPECT_EQ(m.CurrentState(), &a);
        }
    }
}

TEST_F(StateMachineTest, TheDelayAlsoHoldsBackTransitionsUntilItEnds) {
    StateMachine m(0.5f);
    m.AddTransition(&a, &b, [] { return true; });
    m.AddTransition(&b, &a, [] { return true; });
    m.SetState(&a);
    const float start = Engine::Time::Now();
    std::vector<float> changes;
    const AIState* last = m.CurrentState();
    for (int i = 0; i < 12; ++i) {
        Frames(1, 0.1);
        m.Tick();
        if (m.CurrentState() != last) changes.push_back(Engine::Time::Now() - start);
        last = m.CurrentState();
    }
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(changes[0], 0.5f, 1e-4f);
    EXPECT_NEAR(changes[1], 1.0f, 1e-4f);
}

}  // namespace
