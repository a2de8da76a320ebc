/*
 * Steps a small two-layer animation controller frame by frame and checks its states, clocks,
 * blends, events and warnings. The fixture builds the controller asset in code and binds it to a
 * component whose object also carries an event log; a test then sets parameters or plays states,
 * runs Frames, and reads the controller or the log. Tests that edit the asset call Rebuild before
 * stepping again, which puts the bound controller back to its starting states and default
 * parameters. Two tests at the end need no scene: they check how a broken asset is reported and
 * how its records are reflected.
 */
#include <gtest/gtest.h>

#include "Engine/Animation/AnimationController.h"
#include "Engine/Animation/AnimationSystem.h"
#include "Engine/Core/Register.h"
#include "Support/EngineFixture.h"
#include "tests/Engine/Animation/AnimationTestSupport.h"

using namespace Engine;
using namespace AnimationTests;

namespace {
// Re-enters the controller from inside an event, to check that the step stops cleanly.
class Interrupter : public Component {
public:
    // Animation events carry a method name as text, so Hit must be registered here for an event to
    // reach it.
    static void Reflect(TypeBuilder<Interrupter>& b) { b.Method("Hit", &Interrupter::Hit); }
    AnimationController* target = nullptr;
    std::string playOnHit;
    bool destroyOnHit = false;
    void Hit() {
        // Both reactions are off until a test asks for them, and target must be set before
        // playOnHit is, since it is used without a null check.
        if (!playOnHit.empty()) target->PlayState(playOnHit);
        if (destroyOnHit) Application::Current().DestroyImmediately(sceneObject());
    }
};

// Frame order probe: notes its late frame, so events can be placed after it.
class LateProbe : public Component {
public:
    // Must be set before the next frame runs: OnLateFrame uses it unchecked.
    EventLog* events = nullptr;
    void OnLateFrame() override { events->Note("late"); }
};
}  // namespace

// ClipPlayerTest.cpp and UnitContentTest.cpp use EventLog without registering it themselves; the
// JSON in the latter names it as AnimationTests.EventLog.
ENGINE_REGISTER(AnimationTests::EventLog, Component)
ENGINE_REGISTER(Interrupter, Component)
ENGINE_REGISTER(LateProbe, Component)

namespace {

// The unit controller of the game, reduced: locomotion with float, bool and trigger parameters,
// an any-state death, and a hit-reaction layer.
class AnimationControllerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        asset = &Assets::Add<AnimationControllerAsset>(UniqueName("Unit"));
        asset->parameters = {{"WalkFloat", AnimationParamKind::Float, 0},
                             {"Attack", AnimationParamKind::Bool, 0},
                             {"Jump", AnimationParamKind::Trigger, 0},
                             {"Dead", AnimationParamKind::Trigger, 0},
                             {"Flee", AnimationParamKind::Bool, 0}};
        AnimationLayerInfo base;
        base.name = "Base";
        base.defaultState = "Idle";
        // The order is part of the fixture, because tests edit the asset by index: states[0] is
        // Idle, states[2] is Attack, and transitions[1] of Idle leads to Attack.
        base.states = {
            State("Idle", 1, true, {}, {To("Walk", {Greater("WalkFloat", 0.1f)}), To("Attack", {If("Attack")}), To("Jump", {If("Jump")})}),
            State("Walk", 0.5f, true, {{0.25f, "Step"}}, {To("Idle", {Less("WalkFloat", 0.1f)}), To("Jump", {If("Jump")})}),
            State("Attack", 1, true, {{0.5f, "Attack"}}, {To("Idle", {IfNot("Attack")})}),
            // Another transition on the same trigger: a consumed trigger must not take it.
            State("Jump", 0.5f, false, {{0.5f, "JumpEnd"}}, {To("Idle", {}, true, 1), To("Walk", {If("Jump")})}),
            State("Dead", 2, false),
            State("Flee", 1, true),
        };
        // Flee has to stay second: the toSelf test reaches it as anyStateTransitions[1].
        base.anyStateTransitions = {To("Dead", {If("Dead")}), To("Flee", {If("Flee")})};
        AnimationLayerInfo hits;
        hits.name = "Hits";
        hits.weight = 0.5f;
        // This layer names no default state, so it starts in its first one, Empty. GivenDamage
        // lasts 0.25 s and leaves at exit time 1, that is after one full pass.
        hits.states = {State("Empty", 1, true), State("GivenDamage", 0.25f, false, {{0, "Hit"}}, {To("Empty", {}, true, 1)})};
        asset->layers = {base, hits};

        auto& o = Make("Unit");
        events = o.Add<EventLog>();
        anim = o.Add<AnimationController>();
        // Binding enters the starting states at once, so a test can read CurrentState before any
        // frame has run.
        anim->SetController(asset);
    }

    AnimationControllerAsset* asset = nullptr;
    AnimationController* anim = nullptr;
    EventLog* events = nullptr;
};

TEST_F(AnimationControllerTest, StartsInDefaultStatesWithDefaultParameters) {
    EXPECT_EQ(anim->CurrentState(0), "Idle");
    EXPECT_EQ(anim->CurrentState(1), "Empty");
    EXPECT_EQ(anim->LayerCount(), 2);
    EXPECT_EQ(anim->LayerIndex("Hits"), 1);
    EXPECT_FLOAT_EQ(anim->LayerWeight(1), 0.5f);
    EXPECT_FLOAT_EQ(anim->GetFloat("WalkFloat"), 0);
    EXPECT_FALSE(anim->GetBool("Attack"));
    EXPECT_FALSE(anim->IsTriggerSet("Jump"));
}

TEST_F(AnimationControllerTest, FloatAndBoolConditionsMoveBetweenStates) {
    struct Step {
        const char* param;
        float value;  // bools: 0 or 1
        const char* expected;
    };
    // The rows share one controller, so each starts where the last one ended: Idle, Idle, Walk,
    // Idle, Attack, Idle. WalkFloat must be back at 0 before the Attack rows; otherwise Idle would
    // also have its transition to Walk ready, and Walk has none to Attack.
    const Step steps[] = {
        {"WalkFloat", 0.05f, "Idle"},  // below the threshold
        {"WalkFloat", 0.5f, "Walk"},   {"WalkFloat", 0.0f, "Idle"},
        {"Attack", 1, "Attack"},       {"Attack", 0, "Idle"},
    };
    for (const Step& s : steps) {
        // The overload decides which kind is asked for, and a float sent to a bool parameter is
        // refused with a warning. The row's number is therefore turned into a real bool first.
        if (std::string(s.param) == "Attack") anim->SetParam(s.param, s.value != 0);
        else anim->SetParam(s.param, s.value);
        Frames(1);
        EXPECT_EQ(anim->CurrentState(), s.expected) << s.param << " = " << s.value;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AnimationControllerTest, TriggerFiresOneTransitionAndIsConsumed) {
    anim->Trigger("Jump");
    EXPECT_TRUE(anim->IsTriggerSet("Jump"));
    Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Jump");
    EXPECT_FALSE(anim->IsTriggerSet("Jump"));
    // Jump -> Walk also tests the trigger; it was used up by Idle -> Jump.
    Frames(5);
    // Five default frames are shorter than Jump's 0.5 s, so the exit to Idle can't hide a wrong
    // jump to Walk.
    EXPECT_EQ(anim->CurrentState(), "Jump");

    // A trigger nothing tests stays set until a state that tests it comes.
    anim->SetParam("Attack", true);
    Frames(40);  // Jump ends, Idle -> Attack
    ASSERT_EQ(anim->CurrentState(), "Attack");
    anim->Trigger("Jump");
    Frames(10);
    EXPECT_EQ(anim->CurrentState(), "Attack");
    EXPECT_TRUE(anim->IsTriggerSet("Jump"));
    anim->SetParam("Attack", false);
    Frames(1);  // Attack -> Idle
    Frames(1);  // Idle -> Jump, on the kept trigger
    EXPECT_EQ(anim->CurrentState(), "Jump");

    // A cleared trigger fires nothing.
    Frames(40);
    // Attack is false by now, so the layer rests in Idle once Jump has run out. Idle does test
    // Jump, which leaves the clear as the reason that nothing happens below.
    ASSERT_EQ(anim->CurrentState(), "Idle");
    anim->Trigger("Jump");
    anim->ClearTrigger("Jump");
    Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Idle");
}

TEST_F(AnimationControllerTest, ExitTimeWaitsForTheStateToRunOut) {
    anim->Trigger("Jump");
    Frames(1, 0.125);  // enters Jump (duration 0.5)
    ASSERT_EQ(anim->CurrentState(), "Jump");
    // Jump was entered at the end of the frame before, with its clock at 0. Three frames bring it
    // to 0.375 s, and 0.375 / 0.5 = 0.75; the fourth reaches 0.5 s, which is exit time 1.
    // Multiples of 0.125 are exact in binary, so no rounding can shift the exit by a frame.
    Frames(3, 0.125);
    EXPECT_EQ(anim->CurrentState(), "Jump");
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.75f);
    Frames(1, 0.125);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    // JumpEnd lies at 0.5 s, the very end of the state, so it must fire in the same step that
    // leaves the state.
    EXPECT_EQ(events->Count("JumpEnd"), 1);
}

TEST_F(AnimationControllerTest, ExitTimeOnALoopingStateCountsPasses) {
    auto& L = asset->layers[0];
    // Exit time is counted in passes, so on a looping state it may exceed 1. With 0.25 s frames on
    // a 1 s state, nine frames give 2.25, still short, and the tenth gives 2.5 and leaves.
    L.states[0].transitions = {To("Walk", {}, true, 2.5f)};  // Idle lasts 1 s and loops
    // The layers are run from a graph built out of these records, so the edit is followed by a
    // rebuild. It also restarts the controller, which is why the count below begins at 0.
    asset->Rebuild();
    Frames(9, 0.25);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 2.25f);
    Frames(1, 0.25);
    EXPECT_EQ(anim->CurrentState(), "Walk");
}

TEST_F(AnimationControllerTest, AnyStateTransitionsFireFromEveryStateButDoNotReenter) {
    for (const char* from : {"Idle", "Walk", "Attack", "Jump"}) {
        // From the second round on this also takes the layer out of Dead, which has no transitions
        // of its own. The trigger is used up in each round and has to be set again.
        anim->PlayState(from);
        anim->Trigger("Dead");
        Frames(1);
        EXPECT_EQ(anim->CurrentState(), "Dead") << "from " << from;
    }
    // A bool that stays true keeps the layer in the state without starting it over.
    anim->PlayState("Idle");
    anim->SetParam("Flee", true);
    Frames(1, 0.25);
    ASSERT_EQ(anim->CurrentState(), "Flee");
    Frames(3, 0.25);
    // Flee was entered at the end of the first frame, and the three after it add up to 0.75 s. A
    // re-entry in between would have put the clock back to 0.
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.75f);

    // With toSelf the same transition restarts the state every step.
    asset->layers[0].anyStateTransitions[1].toSelf = true;
    asset->Rebuild();  // rebinding starts over: parameters back to their defaults
    anim->SetParam("Flee", true);
    Frames(4, 0.25);
    EXPECT_EQ(anim->CurrentState(), "Flee");
    // The restart comes at the end of a step, after the clock has moved, so the time reads 0 after
    // each frame instead of adding up to 0.75 as above.
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.0f);
}

// Two transitions are ready in the same step: Idle -> Walk, as 1.0 is above 0.1, and any state ->
// Dead. Dead must win although Walk comes first in Idle's own list.
TEST_F(AnimationControllerTest, AnyStateTransitionsComeBeforeTheStatesOwn) {
    anim->SetParam("WalkFloat", 1.0f);
    anim->Trigger("Dead");
    Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Dead");
}

TEST_F(AnimationControllerTest, EventsFireOncePerPassAtTheirTime) {
    anim->SetParam("WalkFloat", 1.0f);
    Frames(1, 1.0 / 64);  // Idle -> Walk at the end of this frame; Walk's clock starts here
    ASSERT_EQ(anim->CurrentState(), "Walk");
    const float entered = Time::Now();
    Frames(128, 1.0 / 64);  // two seconds: four passes of 0.5 s, Step at 0.25 of each
    ASSERT_EQ(events->Count("Step"), 4);
    // Step is due 0.25, 0.75, 1.25 and 1.75 s after entry. The tolerance is one frame, as events
    // are sent from frame steps, plus a little for rounding.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(events->times[size_t(i)] - entered, 0.25f + 0.5f * float(i), 1.0 / 64 + 1e-4) << i;
}

TEST_F(AnimationControllerTest, EventsFireWhenAFrameStepsOverThem) {
    struct Case {
        double frame;
        float speed;
        int frames;
        int steps;  // Walk lasts 0.5 s with Step at 0.25; -1: more passes than one step fires
    };
    // State time is frame * speed * frames. One frame of 0.3 s passes 0.25; two reach 0.6 s, still
    // short of the next Step at 0.75; three reach 0.9 s and make it two. At speed 10 a single
    // frame covers 2.5 s, five whole passes with one Step each. At speed 100 it covers 25 s, or 50
    // passes.
    for (Case c : {Case{0.3, 1, 1, 1}, Case{0.3, 1, 2, 1}, Case{0.3, 1, 3, 2}, Case{0.25, 10, 1, 5}, Case{0.25, 100, 1, -1}}) {
        anim->SetController(asset);  // start over
        anim->PlayState("Walk");
        // Without this Walk would leave for Idle, because starting over put WalkFloat back to 0
        // and Walk's exit tests for less than 0.1.
        anim->SetParam("WalkFloat", 1.0f);
        anim->speed = c.speed;
        events->calls.clear();
        Frames(c.frames, c.frame);
        if (c.steps >= 0) {
            EXPECT_EQ(events->Count("Step"), c.steps) << c.frame << " s x " << c.frames << " at speed " << c.speed;
        } else {
            // 50 passes in one step: only the last few fire, so a tiny state can't flood a frame.
            EXPECT_GE(events->Count("Step"), AnimationEvents::kMaxPassesPerStep - 1);
            EXPECT_LE(events->Count("Step"), AnimationEvents::kMaxPassesPerStep);
        }
    }
}

TEST_F(AnimationControllerTest, NonLoopingEventsFireOnceAndEventsAtZeroFireOnEntry) {
    anim->PlayState("GivenDamage", 1);
    // The start of a pass counts as part of the first step, so an event at time 0 isn't skipped.
    Frames(1);
    EXPECT_EQ(events->Count("Hit"), 1);  // at 0
    Frames(60);
    EXPECT_EQ(events->Count("Hit"), 1);
    EXPECT_EQ(anim->CurrentState(1), "Empty");

    // Played again: the pass starts over and fires again; played past the event it does not.
    anim->PlayState("GivenDamage", 1);
    Frames(1);
    // The last argument is a start point in normalized time: 0.5 of a 0.25 s state sets its clock
    // to 0.125 s, past the event at 0. The count therefore stops at two, one for each play from
    // the start.
    anim->PlayState("GivenDamage", 1, 0.5f);
    EXPECT_FLOAT_EQ(anim->NormalizedTime(1), 0.5f);
    Frames(1);
    EXPECT_EQ(events->Count("Hit"), 2);
}

TEST_F(AnimationControllerTest, PlayStateOnALayerLeavesOtherLayersAlone) {
    anim->SetParam("WalkFloat", 1.0f);
    Frames(10);
    ASSERT_EQ(anim->CurrentState(0), "Walk");
    // Layers keep separate clocks. Walk must go on from this time while layer 1 is played, so one
    // frame later it is compared with walkTime + 0.125 and not with 0.125.
    const float walkTime = anim->StateTime(0);
    anim->PlayState("GivenDamage", 1);
    EXPECT_EQ(anim->CurrentState(1), "GivenDamage");
    EXPECT_EQ(anim->CurrentState(0), "Walk");
    Frames(1, 0.125);
    EXPECT_NEAR(anim->StateTime(0), walkTime + 0.125f, 1e-5);
    Frames(1, 0.125);  // 0.25 s: the hit reaction has run out
    EXPECT_EQ(anim->CurrentState(1), "Empty");
    EXPECT_EQ(anim->CurrentState(0), "Walk");

    // A state name of another layer is unknown on this one.
    log.Clear();
    anim->PlayState("GivenDamage", 0);
    EXPECT_EQ(anim->CurrentState(0), "Walk");
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"GivenDamage\" does not exist on layer 0"), 1);
}

TEST_F(AnimationControllerTest, BlendToFadesOverItsDuration) {
    // The target becomes the current state at once, and the weight is its share of the pose,
    // growing as elapsed time / duration: 0.125 / 0.5 = 0.25, then 0.375 / 0.5 = 0.75. At 0.5 s
    // the weight is 1 and the old state is let go.
    anim->BlendTo("Dead", 0.5f);
    EXPECT_EQ(anim->CurrentState(), "Dead");
    EXPECT_TRUE(anim->IsBlending());
    EXPECT_EQ(anim->BlendingFrom(), "Idle");
    EXPECT_FLOAT_EQ(anim->BlendWeight(), 0);
    Frames(1, 0.125);
    EXPECT_FLOAT_EQ(anim->BlendWeight(), 0.25f);
    Frames(2, 0.125);
    EXPECT_FLOAT_EQ(anim->BlendWeight(), 0.75f);
    Frames(1, 0.125);
    EXPECT_FALSE(anim->IsBlending());
    EXPECT_FLOAT_EQ(anim->BlendWeight(), 1);
    EXPECT_EQ(anim->BlendingFrom(), "");

    // A transition with a blend time fades the same way.
    asset->layers[0].states[0].transitions[1].blend = 0.25f;  // Idle -> Attack
    asset->Rebuild();
    anim->SetParam("Attack", true);
    Frames(1, 0.125);
    EXPECT_EQ(anim->CurrentState(), "Attack");
    EXPECT_EQ(anim->BlendingFrom(), "Idle");
    // The transition was taken at the end of the previous frame, so its fade starts from 0 there
    // and is now at 0.125 / 0.25 = 0.5.
    Frames(1, 0.125);
    EXPECT_FLOAT_EQ(anim->BlendWeight(), 0.5f);
}

TEST_F(AnimationControllerTest, UnknownNamesWarnOnceAndChangeNothing) {
    anim->SetParam("WalkFloat", 0.5f);
    Frames(1);
    ASSERT_EQ(anim->CurrentState(), "Walk");
    log.Clear();
    // The same bad calls are repeated as a game would repeat them each frame, but each unknown
    // name may warn just once. PlayState and BlendTo get different names so that their warnings
    // can be counted apart.
    for (int i = 0; i < 3; ++i) {
        anim->SetParam("Speed", 2.0f);
        anim->Trigger("Harvest");
        anim->PlayState("Dance1");
        anim->BlendTo("Dance2", 0.3f);
        anim->PlayState("Walk", 5);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "parameter \"Speed\" does not exist"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "parameter \"Harvest\" does not exist"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "state \"Dance1\" does not exist"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "state \"Dance2\" does not exist"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "layer 5 does not exist"), 1);
    EXPECT_EQ(anim->CurrentState(), "Walk");
    EXPECT_FALSE(anim->IsBlending());

    // The wrong kind is refused too: the value stays.
    anim->SetParam("Attack", 1.0f);
    anim->SetParam("WalkFloat", true);
    anim->Trigger("Attack");
    EXPECT_FALSE(anim->GetBool("Attack"));
    EXPECT_FLOAT_EQ(anim->GetFloat("WalkFloat"), 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "parameter \"Attack\" is a bool, not a float"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "parameter \"WalkFloat\" is a float, not a bool"), 1);
}

TEST_F(AnimationControllerTest, ParamIdsAreSharedByAllControllersAndNameTheirParameter) {
    static const AnimationParamId walk = AnimationController::ParamId("WalkFloat");
    static const AnimationParamId flee = AnimationController::ParamId("Flee");
    // An id can be made for a name the asset doesn't declare. The problem shows when a controller
    // is given the id, and the warning must still spell out the name.
    static const AnimationParamId pct = AnimationController::ParamId("Pct");
    EXPECT_EQ(walk, AnimationController::ParamId("WalkFloat"));
    EXPECT_FALSE(walk == flee);

    auto* other = Make("Other").Add<AnimationController>();
    other->SetController(asset);
    for (AnimationController* c : {anim, other}) {
        c->SetParam(walk, 0.75f);
        c->SetParam(flee, true);
        EXPECT_FLOAT_EQ(c->GetFloat("WalkFloat"), 0.75f);
        EXPECT_TRUE(c->GetBool(flee));
    }
    log.Clear();
    anim->SetParam(pct, 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "parameter \"Pct\" does not exist"), 1);
}

TEST_F(AnimationControllerTest, EnablingStartsOverAndDisabledControllersStandStill) {
    anim->SetParam("WalkFloat", 1.0f);
    anim->PlayState("GivenDamage", 1);
    Frames(2);
    ASSERT_EQ(anim->CurrentState(), "Walk");
    anim->sceneObject().SetActive(false);
    // Hit has been logged by now, so the total is compared instead of zero. The 60 frames are long
    // enough for Walk's Step to come due if the clock ran on.
    const size_t before = events->calls.size();
    Frames(60);
    EXPECT_EQ(events->calls.size(), before);
    anim->sceneObject().SetActive(true);
    // No frame has run since SetActive(true), so the reset must happen in the enabling itself.
    EXPECT_EQ(anim->CurrentState(0), "Idle");
    EXPECT_EQ(anim->CurrentState(1), "Empty");
    EXPECT_FLOAT_EQ(anim->GetFloat("WalkFloat"), 0);
}

TEST_F(AnimationControllerTest, RunsOnGameTimeUnlessUnscaled) {
    Time::SetScale(0.5f);
    anim->PlayState("Jump");
    // At scale 0.5 a frame of 0.125 s is worth 0.0625 s of game time. Seven make 0.4375 s and the
    // eighth makes 0.5 s, where Jump ends.
    Frames(7, 0.125);  // 0.4375 s of game time out of 0.5
    EXPECT_EQ(anim->CurrentState(), "Jump");
    Frames(1, 0.125);
    EXPECT_EQ(anim->CurrentState(), "Idle");

    anim->unscaledTime = true;
    anim->PlayState("Jump");
    // The scale is still 0.5, so four frames are just 0.25 s of game time. Reaching Idle shows
    // that the full 0.5 s was counted.
    Frames(4, 0.125);
    EXPECT_EQ(anim->CurrentState(), "Idle");
}

TEST_F(AnimationControllerTest, ControllersStepAfterTheLateFrameAndSeeThatFramesParameters) {
    auto* probe = anim->sceneObject().Add<LateProbe>();
    probe->events = events;
    Frames(1);
    events->calls.clear();
    // Hit lies at time 0 and is due in the very next step, so its place in the log marks when that
    // step ran.
    anim->PlayState("GivenDamage", 1);
    Frames(1);
    // The whole list is compared, so the order counts: the controller must step after OnLateFrame,
    // which lets it use parameters set there in the same frame.
    EXPECT_EQ(events->calls, (std::vector<std::string>{"late", "Hit"}));
}

TEST_F(AnimationControllerTest, AnEventMayChangeTheStateOrDestroyTheObject) {
    // EventLog on the same object receives Hit as well. One event thus reaches both components,
    // and the log can count it while this one interrupts.
    auto* in = anim->sceneObject().Add<Interrupter>();
    in->target = anim;
    // Attack state with two events; the first jumps to Dead, so the second never fires.
    asset->layers[0].states[2].events = {{0.1f, "Hit"}, {0.2f, "Attack"}};
    asset->Rebuild();
    in->playOnHit = "Dead";
    anim->PlayState("Attack");
    anim->speed = 5;
    Frames(1, 0.125);  // 0.625 s of state time: both events lie in this step
    EXPECT_EQ(anim->CurrentState(), "Dead");
    EXPECT_EQ(events->Count("Hit"), 1);
    EXPECT_EQ(events->Count("Attack"), 0);

    in->playOnHit.clear();
    in->destroyOnHit = true;
    // The handle reads as null once its component is gone, so it can still be asked after the
    // destruction. The raw pointers anim and events must not be used from there on.
    Ptr<AnimationController> handle = anim;
    anim->PlayState("Attack");
    // The first frame destroys the object from inside its own controller's step, and the second
    // runs with the controller gone.
    Frames(2, 0.125);
    EXPECT_TRUE(handle == nullptr);
}

TEST_F(AnimationControllerTest, EventWithoutAReceiverWarnsThroughTheObject) {
    asset->layers[0].states[0].events = {{0.0f, "Nobody"}};
    asset->Rebuild();
    // One frame is enough for an event at 0 and keeps the count at one: Idle loops after 1 s and
    // would send the event again.
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no method Nobody"), 1);
}

TEST_F(AnimationControllerTest, AControllerWithoutAnAssetWarnsAndDoesNothing) {
    auto* bare = Make("Bare").Add<AnimationController>();
    bare->SetParam("WalkFloat", 1.0f);
    bare->PlayState("Idle");
    Frames(1);
    EXPECT_EQ(bare->CurrentState(), "");
    // Setting a parameter, playing a state and stepping a frame all need the asset, yet together
    // they may warn just once.
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no controller asset"), 1);
}

TEST(AnimationControllerAssetTest, ProblemsNameEachBrokenPieceAndTheGraphLeavesThemOut) {
    AnimationControllerAsset a;
    a.SetName("Broken");
    a.parameters = {{"Go", AnimationParamKind::Trigger, 0}, {"Go", AnimationParamKind::Bool, 0}, {"Speed", AnimationParamKind::Float, 0}};
    AnimationLayerInfo L;
    L.defaultState = "Missing";
    // The first four transitions have one fault apiece: an unknown target, an unknown parameter, a
    // Greater test on a parameter that is no float, and nothing that could ever set them off. The
    // last is sound and must survive.
    L.states = {State("A", 1, false, {}, {To("Nowhere", {If("Go")}), To("B", {If("Unknown")}), To("B", {Greater("Go", 1)}), To("B", {}),
                                          To("B", {If("Go")})}),
                State("B", -1), State("A", 1)};
    a.layers = {L};
    auto problems = a.Problems();
    std::vector<std::string> expected = {
        "parameter \"Go\" is declared twice",
        "state \"A\" is declared twice",
        "has a negative duration",
        "leads to an unknown state",
        "tests the unknown parameter \"Unknown\"",
        "with a mode that does not fit its kind",
        "has neither conditions nor an exit time",
        "default state \"Missing\" is unknown",
    };
    for (auto& e : expected) {
        int hits = 0;
        for (auto& p : problems) hits += p.find(e) != std::string::npos;
        EXPECT_EQ(hits, 1) << e;
    }
    // With each text found exactly once, equal sizes mean that nothing beyond the expected
    // problems was reported.
    EXPECT_EQ(problems.size(), expected.size());

    // The capture has to be open before graph() is called, since the problems are logged as
    // warnings from there.
    LogCapture capture;
    const auto& g = *a.graph();
    ASSERT_EQ(g.layers.size(), 1u);
    // The second A is dropped as a duplicate, but B stays in spite of its negative duration.
    ASSERT_EQ(g.layers[0].states.size(), 2u);
    EXPECT_EQ(g.layers[0].defaultState, 0);  // falls back to the first state
    ASSERT_EQ(g.layers[0].states[0].transitions.size(), 1u);  // only A -> B on Go survives
    // Targets are held as indexes into the kept states, so B is 1.
    EXPECT_EQ(g.layers[0].states[0].transitions[0].to, 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Animation controller \"Broken\""), int(expected.size()));
}

TEST(AnimationControllerAssetTest, ReflectsItsRecordsForContent) {
    const TypeInfo& t = TypeInfo::Of<AnimationControllerAsset>();
    ASSERT_TRUE(t.IsRegistered());
    const FieldInfo* layers = t.FindField("layers");
    ASSERT_NE(layers, nullptr);
    const ValueType* layer = layers->type->element();
    ASSERT_EQ(layer->kind, ValueKind::Record);
    std::vector<std::string> names;
    for (auto& f : *layer->recordFields()) names.push_back(f.name);
    // These names are the keys used in authored JSON, as in UnitContentTest.cpp, so renaming a
    // field breaks content that uses it.
    EXPECT_EQ(names, (std::vector<std::string>{"name", "weight", "defaultState", "states", "anyStateTransitions"}));
    const ValueType& mode = ValueTypeOf<AnimationConditionMode>();
    ASSERT_EQ(mode.EnumEntries().size(), 6u);
    // Content gives modes by name; this also pins the place of Greater in the list.
    EXPECT_EQ(mode.EnumEntries()[2].name, "Greater");
}

}  // namespace
