/*
 * Drives components that show, hide or destroy objects when a game state is pushed, and checks
 * whether and when they act. The table tests build a fresh root with its own state machine for
 * each case, give new components a frame, push a state and look at the objects at once or after a
 * set time. Tests that change the time scale put it back to 1 before the next case. The last
 * fixture loads a scene file instead, to see what becomes of pending switches when that scene is
 * left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Tweening/Tweening.h"
#include "Support/TempDir.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/DestroyOnPostgame.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/SceneLoader.h"
#include "Tarn/Core/SetActivityOnGameState.h"
#include "Tarn/Core/SwitchOff.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/UI/Window.h"

using namespace Engine;
using Tarn::Core::GameStateMachine;
using Facade = Tarn::Utilities::CommonGameplayFacade;

namespace {

// The machine takes a state as a template type, which a table cannot hold, so the cases store this
// value and the fixture's Push turns it into the matching call.
enum class Pushed { Running, Win, Lose, SceneLoading };

const char* Name(Pushed p) {
    switch (p) {
        case Pushed::Running: return "Running";
        case Pushed::Win: return "Win";
        case Pushed::Lose: return "Lose";
        case Pushed::SceneLoading: return "SceneLoading";
    }
    return "?";
}

// Writes its object's name into a journal whenever it is enabled.
class EnableJournal : public Component {
public:
    // Borrowed from the test, so the vector must live as long as the object can still be enabled;
    // null turns the recording off.
    std::vector<std::string>* journal = nullptr;
    void OnEnabled() override {
        if (journal) journal->push_back(sceneObject().name());
    }
};

// Each case gets a root object of its own holding its state machine, so a case's pushes reach
// only its own components; the root goes when the case ends.
class StateSwitchesTest : public TarnTests::TarnTest {
protected:
    // The old root is destroyed at once, with its machine and components, before the next machine
    // is made. References and pointers kept from an earlier case are dead after this call.
    SceneObject& NewCase() {
        if (root) DestroyNow(root);
        root = &Make("Case");
        machine = Make("Machine", &root->transform()).Add<GameStateMachine>();
        return *root;
    }
    SceneObject& Child(const std::string& name, bool active = true) {
        return Make(name, &root->transform(), active);
    }
    void Push(Pushed p) {
        switch (p) {
            case Pushed::Running: machine->Push<Tarn::Core::RunningState>(); break;
            case Pushed::Win: machine->Push<Tarn::Core::WinState>(); break;
            case Pushed::Lose: machine->Push<Tarn::Core::LoseState>(); break;
            case Pushed::SceneLoading: machine->Push<Tarn::Core::SceneLoading>(); break;
        }
    }
    // Frames of 0.05 s of real time until `seconds` more have passed.
    void Run(double seconds) { Frames(int(seconds / 0.05 + 0.5), 0.05); }

    SceneObject* root = nullptr;
    GameStateMachine* machine = nullptr;
};

using List = std::vector<Ptr<SceneObject>>;

// Times are real seconds: even at scale 0 a delay of 2 ends after 2 s. A Window on the entry
// replaces the switch's delay with its own, so 2 with a window of 0.5 gives 0.5, and 3 with a
// window of 0 gives 0.
TEST_F(StateSwitchesTest, SetActivitySwitchesThePushedStatesListAfterItsDelayInRealTime) {
    struct Case {
        bool toggleToActive;
        float delay;
        float windowOpenDelay;  // below 0: the entry carries no Window
        Pushed pushed;
        float timeScale;
        double at;  // seconds of real time after the push
    };
    const Case cases[] = {
        {false, 2, -1, Pushed::Win, 1, 2},
        {false, 2, 0.5f, Pushed::Win, 1, 0.5},
        {false, 2, -1, Pushed::Win, 0, 2},
        {false, 2, 0.5f, Pushed::Win, 0, 0.5},
        {true, 0, -1, Pushed::Running, 1, 0},
        {true, 1, -1, Pushed::Lose, 1, 1},
        {true, 3, 0, Pushed::Running, 1, 0},  // a Window opening at once overrides the delay
        {false, 0.5f, -1, Pushed::Lose, 0.25f, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.pushed)) + (c.toggleToActive ? " on" : " off") + " delay " +
                     std::to_string(c.delay) + " window " + std::to_string(c.windowOpenDelay) + " scale " +
                     std::to_string(c.timeScale));
        NewCase();
        SceneObject& target = Child("Target", !c.toggleToActive);
        if (c.windowOpenDelay >= 0) target.Add<Tarn::Window>()->_openDelay = c.windowOpenDelay;
        SceneObject& bystander = Child("Bystander", !c.toggleToActive);
        auto* sw = Child("Switch").Add<Tarn::SetActivityOnGameState>();
        sw->_toggleToActive = c.toggleToActive;
        sw->_delay = c.delay;
        // The target stands only in the pushed state's list and the bystander in others, so using
        // a wrong list shows up as a switched bystander.
        const List mine{&target}, other{&bystander};
        sw->_onRunning = c.pushed == Pushed::Running ? mine : other;
        sw->_onWin = c.pushed == Pushed::Win ? mine : other;
        sw->_onLose = c.pushed == Pushed::Lose ? mine : other;
        // An outcome also runs the game finish list, so for Win and Lose it is empty, or the
        // bystander would rightly be switched. Running must leave that list alone, so there it
        // holds the bystander.
        sw->_onGameFinish = c.pushed == Pushed::Running ? other : List{};
        Frames(1, 0.05);
        Time::SetScale(c.timeScale);

        Push(c.pushed);
        if (c.at > 0) {
            // For a time of 2 s this runs 38 frames to 1.9 s; the three frames after the check
            // then reach 2.05 s.
            Run(c.at - 0.1);
            EXPECT_EQ(target.IsActiveSelf(), !c.toggleToActive) << "before the delay";
        }
        Run(0.15);
        EXPECT_EQ(target.IsActiveSelf(), c.toggleToActive) << "after the delay";
        // The longest delay in the table is 3 s, so a switch wrongly pending for the bystander
        // would have fired by the end of this run.
        Run(3);
        EXPECT_EQ(bystander.IsActiveSelf(), !c.toggleToActive) << "another state's list";
        Time::SetScale(1);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(StateSwitchesTest, AnOutcomeSwitchesItsOwnListThenTheGameFinishList) {
    struct Case {
        Pushed pushed;
        std::vector<std::string> enabled;
    };
    const Case cases[] = {
        {Pushed::Running, {"R1", "R2"}},
        {Pushed::Win, {"W1", "W2", "F1", "F2"}},
        {Pushed::Lose, {"L1", "F1", "F2"}},
        {Pushed::SceneLoading, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.pushed));
        NewCase();
        std::vector<std::string> journal;
        // Entries start inactive, so a name enters the journal when the switch turns its object
        // on, and the journal's order is the order of switching.
        auto entry = [&](const char* name) {
            SceneObject& o = Child(name, false);
            o.Add<EnableJournal>()->journal = &journal;
            return Ptr<SceneObject>(&o);
        };
        auto* sw = Child("Switch").Add<Tarn::SetActivityOnGameState>();
        // Empty entries and a destroyed one are skipped wherever they stand.
        Ptr<SceneObject> gone = entry("Gone");
        sw->_onRunning = {entry("R1"), nullptr, entry("R2")};
        sw->_onWin = {nullptr, entry("W1"), gone, entry("W2")};
        sw->_onLose = {entry("L1"), nullptr};
        sw->_onGameFinish = {entry("F1"), entry("F2"), nullptr};
        // Destroyed only after the lists are filled, so the win list holds a handle to a dead
        // object between W1 and W2, and both of these must still be enabled.
        DestroyNow(gone.Get());
        Frames(1);
        Push(c.pushed);
        Frames(2);
        EXPECT_EQ(journal, c.enabled);
    }
    EXPECT_TRUE(log.Entries().empty());
}

// The switches are delayed calls of their own: a disabled switch still delivers them, and an
// entry destroyed meanwhile is skipped when its call fires.
TEST_F(StateSwitchesTest, PendingSwitchesOutliveTheSwitchAndSkipDestroyedEntries) {
    NewCase();
    SceneObject& kept = Child("Kept");
    SceneObject& doomed = Child("Doomed");
    SceneObject& switchObject = Child("Switch");
    auto* sw = switchObject.Add<Tarn::SetActivityOnGameState>();
    sw->_toggleToActive = false;
    // The calls are due 1 s after the push. The switch is disabled and one entry destroyed at 0.5
    // s, and the check comes at 1.1 s, when the remaining call has fired.
    sw->_delay = 1;
    sw->_onWin = {&kept, &doomed};
    Frames(1);
    Push(Pushed::Win);
    Run(0.5);
    switchObject.SetActive(false);
    DestroyNow(&doomed);
    Run(0.6);
    EXPECT_FALSE(kept.IsActiveSelf());
    EXPECT_TRUE(log.Entries().empty());
}

// GameFinish covers Win and Lose but neither Running nor SceneLoading. No frame runs between push
// and check, because the object has to go off inside the push itself.
TEST_F(StateSwitchesTest, SwitchOffGoesOffOnlyWhenItsStateComes) {
    using On = Tarn::SwitchOff::GameState;
    struct Case {
        On on;
        Pushed pushed;
        bool activeAfter;
    };
    const Case cases[] = {
        {On::Running, Pushed::Running, false}, {On::Running, Pushed::Win, true},
        {On::Running, Pushed::Lose, true},     {On::Win, Pushed::Running, true},
        {On::Win, Pushed::Win, false},         {On::Win, Pushed::Lose, true},
        {On::Lose, Pushed::Running, true},     {On::Lose, Pushed::Win, true},
        {On::Lose, Pushed::Lose, false},       {On::GameFinish, Pushed::Running, true},
        {On::GameFinish, Pushed::Win, false},  {On::GameFinish, Pushed::Lose, false},
        {On::Win, Pushed::SceneLoading, true}, {On::GameFinish, Pushed::SceneLoading, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("_on ") + std::to_string(int(c.on)) + ", pushed " + Name(c.pushed));
        NewCase();
        SceneObject& o = Child("Switched");
        o.Add<Tarn::SwitchOff>()->_on = c.on;
        Frames(1);
        Push(c.pushed);
        EXPECT_EQ(o.IsActiveSelf(), c.activeAfter) << "at once, within the push";
    }
}

// The delay counts scaled time: 1 s at scale 0.5 takes 2 s of real time, so that object must still
// exist at 1.9 s and be gone at 2.05 s.
TEST_F(StateSwitchesTest, DestroyOnPostgameGoesDelaySecondsOfGameTimeAfterAnOutcome) {
    struct Case {
        Pushed pushed;
        float delay;
        float timeScale;
        double goneAfter;  // real seconds after the push; below 0: never
    };
    const Case cases[] = {
        {Pushed::Win, 1.5f, 1, 1.5},
        {Pushed::Lose, 1.5f, 1, 1.5},
        {Pushed::Win, 0, 1, 0},
        {Pushed::Lose, 1, 0.5f, 2},
        {Pushed::SceneLoading, 0, 1, -1},
        {Pushed::Running, 0, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.pushed)) + " delay " + std::to_string(c.delay));
        NewCase();
        SceneObject& o = Child("Doomed");
        o.Add<Tarn::DestroyOnPostgame>()->_delay = c.delay;
        // The handle compares equal to null once the object is destroyed, where the plain
        // reference would dangle.
        Ptr<SceneObject> handle(&o);
        Frames(1, 0.05);
        Time::SetScale(c.timeScale);
        Push(c.pushed);
        if (c.goneAfter < 0) {
            Run(5);
            EXPECT_NE(handle, nullptr);
        } else {
            if (c.goneAfter > 0) {
                Run(c.goneAfter - 0.1);
                EXPECT_NE(handle, nullptr) << "before the delay";
            }
            Run(0.15);
            EXPECT_EQ(handle, nullptr) << "after the delay";
        }
        Time::SetScale(1);
    }
}

// Leaving a level scene kills every tween when the settings say so, pending switches among them.
class SwitchSceneExitTest : public TarnTests::TarnStorageTest {
protected:
    SwitchSceneExitTest() {
        dir.Write("Scenes/Level_1.json", R"({"objects": [
          {"name": "Game", "components": [{"$type": "Tarn.Core.GameStateMachine"}, {"$type": "Tarn.Core.SceneLoader"}]},
          {"name": "Level", "components": [{"$type": "Tarn.Gameplay.Level", "_sceneNumber": 1}]},
          {"name": "Switch", "components": [{"$type": "Tarn.SetActivityOnGameState",
             "_toggleToActive": false, "_delay": 2, "_onWin": ["Target", "Other"]}]},
          {"name": "Target"}, {"name": "Other"}
        ]})");
        dir.Write("build.json", R"({"scenes": ["Level_1"]})");
        Assets::SetContentFolder(dir.str());
        Scenes::ReloadBuildList();
        app->AddHook(FrameHook::SceneLoaded, [this] { ++loads; });
    }
    ~SwitchSceneExitTest() override {
        app.reset();
        Assets::SetContentFolder("");
    }

    TestSupport::TempDir dir;
    int loads = 0;
};

TEST_F(SwitchSceneExitTest, LeavingTheSceneCancelsPendingSwitchesOnlyWhenTweensAreCleared) {
    for (bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "clearTweensOnSceneExit" : "tweens kept");
        core->clearTweensOnSceneExit = clear;
        Scenes::Load("Level_1");
        Frames(2, 0.05);
        // Both passes share one application and the counter runs on, so the reload is measured
        // from here.
        const int loadsBefore = loads;
        Facade::_stateMachine()->Push<Tarn::Core::WinState>();
        EXPECT_EQ(Tweening::ActiveCount(), 2) << "one pending switch per entry";
        // The scene is left 0.2 s after the push, well inside the 2 s delay. The two frames after
        // the reload and the later forty bring the total to 2.3 s, past the moment when kept calls
        // fire.
        Frames(4, 0.05);
        Facade::_sceneLoader()->ReloadCurrentScene();
        Frames(2, 0.05);
        ASSERT_EQ(loads, loadsBefore + 1);
        EXPECT_EQ(Tweening::ActiveCount(), clear ? 0 : 2);
        // Kept ones fire into the old scene's objects, which are gone: nothing happens.
        Frames(40, 0.05);
        EXPECT_EQ(Tweening::ActiveCount(), 0);
        // This Target belongs to the new scene. The kept calls hold handles to the old objects, so
        // sharing a name does not get it switched off.
        EXPECT_TRUE(Scene::FindByName("Target")->IsActiveSelf());
        EXPECT_TRUE(log.Entries().empty());
    }
}

}  // namespace
