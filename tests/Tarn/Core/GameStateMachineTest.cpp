/*
 * Pins down which states the game state machine admits, what its history then holds and who is
 * told, in which order. A push passes the admission rule, enters the history, runs the state's
 * Action and then calls the subscribers of that exact type; the tests probe each stage. Recorder
 * components and the fixture's Note callbacks write into one shared journal, so comparing the
 * journal checks calls and their order together. Several tests come in pairs for
 * core->stateMachineOptimizedMode, because that switch changes how exceptions, empty callbacks and
 * the subscriptions of departed users are treated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Scene.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/GameStateMachineUser.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;
using namespace Tarn::Core;

namespace {

using StatePtr = GameStateMachine::StatePtr;
// Makes a fresh instance on each call, whereas machine->Push<T>() reuses the one it keeps. The
// return type is the base pointer whatever T is, so New<RunningState> and New<WinState> have one
// function type and fit the same table column.
template <class T>
StatePtr New() {
    return std::make_shared<T>();
}

// A state of this test's own, to see Action and exact-type notification.
class ProbeState : public GameState {
public:
    std::function<void()> onAction;
    void Action() override {
        // Calling an empty std::function throws std::bad_function_call, so a probe without a hook
        // has to skip it.
        if (onAction) onAction();
    }
};
class SpecialWin : public WinState {};

// Writes every callback it receives into a journal, prefixed with its label.
class Recorder : public GameStateMachineUser {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    std::function<void()> onWin;

protected:
    void Note(const char* what) {
        if (journal) journal->push_back(label + "." + what);
    }
    void OnGameRun() override { Note("run"); }
    void OnGamePause() override { Note("pause"); }
    void OnGameWin() override {
        // The entry is written before the hook runs, so it is in the journal even when the hook
        // deactivates this very object.
        Note("win");
        if (onWin) onWin();
    }
    void OnGameLose() override { Note("lose"); }
    void OnPostgame() override { Note("postgame"); }
    void OnGameFinish() override { Note("finish"); }
    void OnCustomStateA() override { Note("a"); }
    void OnCustomStateB() override { Note("b"); }
    void OnCustomStateC() override { Note("c"); }
};

class GameStateMachineTest : public TarnTests::TarnTest {
protected:
    GameStateMachine* machine = nullptr;
    std::vector<std::string> journal;

    void SetUp() override { machine = Make("Machine").Add<GameStateMachine>(); }

    // On an active object the recorder has subscribed by the time this returns. Setting the
    // journal and label after Add still works because the callbacks read them only when called, so
    // no state may be pushed between Add and these assignments.
    Recorder* AddRecorder(SceneObject& object, std::string label) {
        auto* r = object.Add<Recorder>();
        r->journal = &journal;
        r->label = std::move(label);
        return r;
    }
    // Builds a subscriber that appends the text to the journal. The text is captured by value, but
    // the fixture by pointer, so the callback must not run after the test ends.
    std::function<void()> Note(std::string text) {
        return [this, text] { journal.push_back(text); };
    }
    // Counts subscriptions rather than users. One recorder adds 10: one each for running, pause,
    // scene loading and the three custom states, and two each for win and lose, since OnGameFinish
    // is bound to both. Two recorders therefore make 20.
    size_t AllSubscriptions() const {
        return machine->SubscriberCount<RunningState>() + machine->SubscriberCount<PauseState>() +
               machine->SubscriberCount<WinState>() + machine->SubscriberCount<LoseState>() +
               machine->SubscriberCount<SceneLoading>() + machine->SubscriberCount<CustomStateA>() +
               machine->SubscriberCount<CustomStateB>() + machine->SubscriberCount<CustomStateC>();
    }
};

struct AdmissionCase {
    const char* name;
    StatePtr (*last)();
    StatePtr (*next)();
    bool admitted;
};

// In these rows a state can't follow its own exact type, CustomStateC excepted, and win and lose
// refuse each other. After SceneLoading nothing listed here gets in. The subclass row passes
// because SpecialWin and WinState count as different types.
TEST_F(GameStateMachineTest, AdmissionRuleLooksOnlyAtTheLastState) {
    const AdmissionCase cases[] = {
        {"running after running", New<RunningState>, New<RunningState>, false},
        {"pause after running", New<RunningState>, New<PauseState>, true},
        {"running after pause", New<PauseState>, New<RunningState>, true},
        {"custom A after custom A", New<CustomStateA>, New<CustomStateA>, false},
        {"custom B after custom B", New<CustomStateB>, New<CustomStateB>, false},
        {"custom C after custom C", New<CustomStateC>, New<CustomStateC>, true},
        {"win after win", New<WinState>, New<WinState>, false},
        {"win after running", New<RunningState>, New<WinState>, true},
        {"win after lose", New<LoseState>, New<WinState>, false},
        {"lose after win", New<WinState>, New<LoseState>, false},
        {"pause after win", New<WinState>, New<PauseState>, true},
        {"pause after lose", New<LoseState>, New<PauseState>, true},
        {"scene loading after win", New<WinState>, New<SceneLoading>, true},
        {"scene loading after scene loading", New<SceneLoading>, New<SceneLoading>, false},
        {"running after scene loading", New<SceneLoading>, New<RunningState>, false},
        {"custom C after scene loading", New<SceneLoading>, New<CustomStateC>, false},
        {"a subclass of win after win", New<WinState>, New<SpecialWin>, true},
    };
    for (const AdmissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // A new machine per row keeps the history to this pair; states left by earlier rows would
        // change what counts as the last one.
        auto* m = Make(c.name).Add<GameStateMachine>();
        StatePtr last = c.last();
        m->Push(last);  // the first push is always admitted
        ASSERT_EQ(m->Last(), last.get());
        StatePtr next = c.next();
        m->Push(next);
        // Both shared pointers are still held here, so a refused state can't be freed and its
        // address reused, which would spoil the comparison.
        EXPECT_EQ(m->Last(), c.admitted ? next.get() : last.get());
        EXPECT_EQ(m->StatesForEditor().size(), c.admitted ? 2u : 1u);
        EXPECT_EQ(log.Count(LogLevel::Error), c.admitted ? 0 : 1);
    }
}

TEST_F(GameStateMachineTest, RefusalLogsTheRefusedStateFirstAndChangesNothing) {
    int wins = 0;
    // The second argument of On is the owner by which RemoveSubscriber finds the entry; nullptr
    // leaves the subscription without one.
    machine->On<WinState>([&] { ++wins; }, nullptr);
    machine->Push<LoseState>();
    machine->Push<WinState>();
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"WinState can't go after LoseState"}));
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(machine->Was<WinState>());
    EXPECT_EQ(machine->GetLastOfType<WinState>(), nullptr);
    EXPECT_TRUE(machine->Last()->Is<LoseState>());
    EXPECT_EQ(machine->StatesForEditor().size(), 1u);

    log.Clear();
    // With the extra true, neither this win after the lose nor the second SceneLoading below logs
    // an error, although the same pushes without it would.
    machine->Push<WinState>(true);
    machine->Push(New<SceneLoading>());
    machine->Push(New<SceneLoading>(), true);
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{}));
    machine->Push<CustomStateC>();
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"CustomStateC can't go after SceneLoading"}));
}

TEST_F(GameStateMachineTest, HistoryCountsAndQueries) {
    // An empty machine answers queries with null, zero or false, so callers may ask before the
    // first push.
    EXPECT_TRUE(machine->IsEmpty());
    EXPECT_EQ(machine->Last(), nullptr);
    EXPECT_FALSE(machine->IsGameFinished());
    EXPECT_EQ(machine->Count<RunningState>(), 0);
    EXPECT_EQ(machine->GetLastOfType<PauseState>(), nullptr);

    machine->Push<RunningState>();
    machine->Push<PauseState>();
    machine->Push<RunningState>();
    EXPECT_EQ(machine->Count<RunningState>(), 2);
    EXPECT_EQ(machine->Count<PauseState>(), 1);
    EXPECT_FALSE(machine->IsGameFinished());

    // Only the preceding state matters: win, pause, lose are all admitted.
    machine->Push<WinState>();
    machine->Push<PauseState>();
    machine->Push<LoseState>();
    // These queries look at the whole history, not at the last state, so the win still counts
    // after the pause and the lose that followed it.
    EXPECT_TRUE(machine->WasWin());
    EXPECT_TRUE(machine->WasLose());
    EXPECT_TRUE(machine->IsGameFinished());
    EXPECT_EQ(machine->StatesForEditor().size(), 6u);
    EXPECT_FALSE(machine->IsEmpty());
    EXPECT_EQ(machine->Last()->ToString(), "LoseState");

    auto* other = Make("Other").Add<GameStateMachine>();
    other->Push<LoseState>();
    EXPECT_TRUE(other->IsGameFinished());
    EXPECT_FALSE(other->WasWin());
}

// Push<T>() keeps one instance per type, so several history entries can be the same object. A
// state that stores data about a single push would carry it into the next one.
TEST_F(GameStateMachineTest, PushOfATypeReusesItsInstance) {
    machine->Push<WinState>();
    GameState* first = machine->Last();
    machine->Push<PauseState>();
    machine->Push<WinState>();
    EXPECT_EQ(machine->Last(), first);
    EXPECT_EQ(machine->GetLastOfType<WinState>(), first);
    ASSERT_EQ(machine->StatesForEditor().size(), 3u);
    EXPECT_EQ(machine->StatesForEditor()[0].get(), machine->StatesForEditor()[2].get());

    // A state pushed from outside replaces the kept instance of its type.
    machine->Push<PauseState>();
    StatePtr fresh = New<WinState>();
    machine->Push(fresh);
    EXPECT_EQ(machine->GetLastOfType<WinState>(), fresh.get());
    machine->Push<PauseState>();
    machine->Push<WinState>();
    EXPECT_EQ(machine->Last(), fresh.get());
}

TEST_F(GameStateMachineTest, CustomStateCRepeatsAndNotifiesEachTime) {
    int calls = 0;
    machine->On<CustomStateC>([&] { ++calls; }, nullptr);
    machine->Push<CustomStateC>();
    machine->Push<CustomStateC>();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(machine->Count<CustomStateC>(), 2);
}

TEST_F(GameStateMachineTest, ActionRunsOncePerPushBeforeTheSubscribers) {
    auto probe = std::make_shared<ProbeState>();
    // The probe is captured by reference: a copy of the shared pointer stored in its own hook
    // would keep the probe alive forever.
    probe->onAction = [&] {
        // By now the state is recorded.
        EXPECT_EQ(machine->Last(), probe.get());
        journal.push_back("action");
    };
    machine->On<ProbeState>(Note("subscriber"), nullptr);
    machine->Push(probe);
    EXPECT_EQ(journal, (std::vector<std::string>{"action", "subscriber"}));
    EXPECT_EQ(probe->ToString(), "ProbeState");
}

TEST_F(GameStateMachineTest, NotificationGoesByExactTypeOnly) {
    // A subscription to the base type is not reached by the derived states pushed here, so
    // listening to GameState is no way to hear everything.
    machine->On<GameState>(Note("base"), nullptr);
    machine->On<WinState>(Note("win"), nullptr);
    machine->On<PauseState>(Note("pause"), nullptr);
    machine->Push<RunningState>();
    machine->Push(New<SpecialWin>());
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(machine->Last()->Is<WinState>());
    EXPECT_TRUE(machine->Last()->Is<SpecialWin>());
    EXPECT_FALSE(machine->Was<WinState>());
    machine->Push<PauseState>();
    machine->Push<WinState>();
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "win"}));
}

TEST_F(GameStateMachineTest, SubscribersRunInOrderAndMultiTypeSubscriptionsAddOnePerType) {
    machine->On<WinState>(Note("first"), nullptr);
    machine->On<WinState, LoseState, PauseState>(Note("any"), nullptr);
    machine->On<WinState>(Note("first"), nullptr);  // twice means called twice
    EXPECT_EQ(machine->SubscriberCount<WinState>(), 3u);
    EXPECT_EQ(machine->SubscriberCount<LoseState>(), 1u);
    EXPECT_EQ(machine->SubscriberCount<PauseState>(), 1u);
    machine->Push<WinState>();
    machine->Push<PauseState>();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "any", "first", "any"}));
}

// The outer notification has to survive both a nested push and growth of the list it is walking.
// The entry added by the callback lands at the end and is still called in this round, hence "late"
// after "run2". Both of these run when CustomStateA is already the last state, so a subscriber
// can't rely on Last() being the state it was told about.
TEST_F(GameStateMachineTest, CallbacksMayPushAndSubscribeDuringANotification) {
    machine->On<RunningState>(
        [&] {
            journal.push_back("run1");
            machine->Push<CustomStateA>();  // runs to its end before run2
            machine->On<RunningState>(Note("late"), nullptr);
        },
        nullptr);
    machine->On<CustomStateA>(Note("a"), nullptr);
    machine->On<RunningState>(Note("run2"), nullptr);
    machine->Push<RunningState>();
    EXPECT_EQ(journal, (std::vector<std::string>{"run1", "a", "run2", "late"}));
    EXPECT_TRUE(machine->Last()->Is<CustomStateA>());
}

TEST_F(GameStateMachineTest, AUserEnabledDuringANotificationHearsTheSameNotification) {
    SceneObject& later = Make("Later", nullptr, false);
    AddRecorder(later, "later");
    machine->On<RunningState>([&] { later.SetActive(true); }, nullptr);
    machine->Push<RunningState>();
    EXPECT_EQ(journal, (std::vector<std::string>{"later.run"}));
}

// An exception is caught around the single callback, so the next subscriber still runs. Nothing is
// logged either, so in this mode a failing callback shows up only through its missing effects.
TEST_F(GameStateMachineTest, DefaultModeSwallowsCallbackExceptionsSilently) {
    machine->On<WinState>([] { throw std::runtime_error("boom"); }, nullptr);
    machine->On<WinState>(Note("after"), nullptr);
    EXPECT_NO_THROW(machine->Push<WinState>());
    EXPECT_EQ(journal, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GameStateMachineTest, OptimizedModeLetsCallbackExceptionsThrough) {
    core->stateMachineOptimizedMode = true;
    machine->On<WinState>([] { throw std::runtime_error("boom"); }, nullptr);
    machine->On<WinState>(Note("after"), nullptr);
    EXPECT_THROW(machine->Push<WinState>(), std::runtime_error);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(machine->WasWin());  // admitted before the notification failed
    // The machine is not left in the middle of a notification.
    machine->Push<PauseState>();
    machine->On<PauseState>(Note("pause"), nullptr);
    machine->Push<RunningState>();
    machine->Push<PauseState>();
    EXPECT_EQ(journal, (std::vector<std::string>{"pause"}));
}

TEST_F(GameStateMachineTest, EmptyCallbacksAreSkippedByDefaultAndDroppedWhenOptimized) {
    machine->On<CustomStateC>(std::function<void()>(), nullptr);
    machine->On<CustomStateC>(Note("next"), nullptr);
    machine->Push<CustomStateC>();
    EXPECT_EQ(journal, (std::vector<std::string>{"next"}));
    EXPECT_EQ(machine->SubscriberCount<CustomStateC>(), 2u);

    core->stateMachineOptimizedMode = true;
    // The same push now erases the empty entry when it meets it: the count drops from 2 to 1, and
    // "next" still gets its call.
    machine->Push<CustomStateC>();
    EXPECT_EQ(journal, (std::vector<std::string>{"next", "next"}));
    EXPECT_EQ(machine->SubscriberCount<CustomStateC>(), 1u);
}

TEST_F(GameStateMachineTest, RemoveSubscriberWorksOnlyInOptimizedMode) {
    SceneObject& a = Make("A");
    SceneObject& b = Make("B");
    machine->On<WinState>(Note("a1"), &a);
    machine->On<WinState>(Note("a2"), &a);  // adjacent entries of one owner
    machine->On<WinState>(Note("b"), &b);
    machine->On<WinState, PauseState>(Note("a3"), &a);
    machine->On<WinState>(Note("nobody"), nullptr);

    machine->RemoveSubscriber(&a);
    EXPECT_EQ(machine->SubscriberCount<WinState>(), 5u);
    EXPECT_EQ(log.Count(LogLevel::Info, "Remove"), 0);

    core->stateMachineOptimizedMode = true;
    // Reaches the lists of both types: a1, a2 and a3 leave the win list and a3 leaves the pause
    // list. Neighbours with one owner are the hard case, since erasing a1 moves a2 into its place.
    machine->RemoveSubscriber(&a);
    EXPECT_EQ(log.Messages(LogLevel::Info), (std::vector<std::string>{"Remove: A (SceneObject)"}));
    EXPECT_EQ(machine->SubscriberCount<WinState>(), 2u);
    EXPECT_EQ(machine->SubscriberCount<PauseState>(), 0u);
    // A null owner is not a wildcard: the call is logged, but the ownerless "nobody" entry stays.
    machine->RemoveSubscriber(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Info, "Remove: null"), 1);
    EXPECT_EQ(machine->SubscriberCount<WinState>(), 2u);

    machine->Push<WinState>();
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "nobody"}));
}

TEST_F(GameStateMachineTest, UsersBindTheirCallbacksInTheStatedOrder) {
    SceneObject& first = Make("First");
    AddRecorder(first, "one");
    AddRecorder(Make("Second"), "two");
    EXPECT_EQ(AllSubscriptions(), 20u);
    EXPECT_EQ(machine->SubscriberCount<WinState>(), 4u);

    machine->Push<RunningState>();
    machine->Push<PauseState>();
    machine->Push<CustomStateA>();
    machine->Push<CustomStateB>();
    machine->Push<CustomStateC>();
    machine->Push<WinState>();
    machine->Push<SceneLoading>();
    // Each user adds its win and finish entries next to each other, so both calls of the first
    // user come before those of the second. Postgame answers to SceneLoading.
    EXPECT_EQ(journal, (std::vector<std::string>{"one.run", "two.run", "one.pause", "two.pause", "one.a", "two.a",
                                                 "one.b", "two.b", "one.c", "two.c", "one.win", "one.finish",
                                                 "two.win", "two.finish", "one.postgame", "two.postgame"}));

}

TEST_F(GameStateMachineTest, LoseRunsBeforeFinishForEachUser) {
    AddRecorder(Make("First"), "one");
    AddRecorder(Make("Second"), "two");
    machine->Push<LoseState>();
    EXPECT_EQ(journal, (std::vector<std::string>{"one.lose", "one.finish", "two.lose", "two.finish"}));
}

TEST_F(GameStateMachineTest, DefaultModeKeepsSubscriptionsOfDisabledUsers) {
    SceneObject& object = Make("User");
    AddRecorder(object, "u");
    object.SetActive(false);
    object.SetActive(true);
    // Disabling removes nothing in this mode while enabling subscribes again, so one off-and-on
    // cycle doubles the set from 10 to 20 and the push is heard twice.
    EXPECT_EQ(AllSubscriptions(), 20u);
    machine->Push<RunningState>();
    EXPECT_EQ(journal, (std::vector<std::string>{"u.run", "u.run"}));
}

TEST_F(GameStateMachineTest, OptimizedModeKeepsOneSetPerEnabledUser) {
    core->stateMachineOptimizedMode = true;
    SceneObject& object = Make("User");
    AddRecorder(object, "u");
    object.SetActive(false);
    // Here disabling takes the whole set out, so enabling brings back exactly 10 and the push is
    // heard once.
    EXPECT_EQ(AllSubscriptions(), 0u);
    object.SetActive(true);
    EXPECT_EQ(AllSubscriptions(), 10u);
    machine->Push<RunningState>();
    EXPECT_EQ(journal, (std::vector<std::string>{"u.run"}));
}

TEST_F(GameStateMachineTest, OptimizedModeDisablingOneUserRemovesEveryUserOfItsObject) {
    core->stateMachineOptimizedMode = true;
    SceneObject& shared = Make("Shared");
    Recorder* left = AddRecorder(shared, "left");
    AddRecorder(shared, "right");
    machine->On<RunningState>(Note("direct"), &shared);
    AddRecorder(Make("Elsewhere"), "else");
    // Subscriptions are owned by the scene object, not by the component. Disabling one recorder
    // therefore also drops those of its neighbour and the direct callback registered under the
    // same object, and only the 10 of "else" remain.
    left->SetEnabled(false);
    EXPECT_EQ(AllSubscriptions(), 10u);
    machine->Push<RunningState>();
    EXPECT_EQ(journal, (std::vector<std::string>{"else.run"}));
}

TEST_F(GameStateMachineTest, AUserThatLeavesDuringANotificationSkipsNoOtherSubscriber) {
    core->stateMachineOptimizedMode = true;
    SceneObject& leaver = Make("Leaver");
    Recorder* first = AddRecorder(leaver, "leaver");
    // Deactivating the object takes its entries out of the list that is being walked. Its own
    // finish is no longer called, yet the walk must not step over the stayer's win, which moves
    // forward in the list.
    first->onWin = [&] { leaver.SetActive(false); };
    AddRecorder(Make("Stayer"), "stayer");
    machine->Push<WinState>();
    EXPECT_EQ(journal, (std::vector<std::string>{"leaver.win", "stayer.win", "stayer.finish"}));
    EXPECT_EQ(machine->SubscriberCount<WinState>(), 2u);
}

TEST_F(GameStateMachineTest, CallbacksOfDestroyedUsersAreNeverCalled) {
    SceneObject& doomed = Make("Doomed");
    AddRecorder(doomed, "doomed");
    SceneObject& host = Make("Host");
    Recorder* lone = AddRecorder(host, "lone");
    AddRecorder(Make("Alive"), "alive");
    DestroyNow(&doomed);
    DestroyNow(lone);  // the component alone; its object stays
    machine->Push<WinState>();
    EXPECT_EQ(journal, (std::vector<std::string>{"alive.win", "alive.finish"}));
    // The default mode removes nothing: the subscriptions stay, skipped.
    EXPECT_EQ(machine->SubscriberCount<WinState>(), 6u);

    // Optimized mode drops them as it meets them.
    core->stateMachineOptimizedMode = true;
    machine->Push<PauseState>();
    machine->Push<RunningState>();
    EXPECT_EQ(machine->SubscriberCount<RunningState>(), 1u);
}

TEST_F(GameStateMachineTest, FirstFramePushesRunningWhenConfigured) {
    // The start state is acted on in the first frame, not when the component is added, so setting
    // it here is early enough.
    machine->_startState = CommonGameState::Running;
    auto* idle = Make("Idle").Add<GameStateMachine>();
    Frames(1);
    ASSERT_NE(machine->Last(), nullptr);
    EXPECT_TRUE(machine->Last()->Is<RunningState>());
    EXPECT_TRUE(idle->IsEmpty());
    // Later frames must not push the start state again; the count stays at 1.
    Frames(2);
    EXPECT_EQ(machine->Count<RunningState>(), 1);
}

TEST_F(GameStateMachineTest, NullStatesAreRefused) {
    EXPECT_THROW(machine->Push(nullptr), Engine::NullArgumentError);
    EXPECT_TRUE(machine->IsEmpty());
}

}  // namespace
