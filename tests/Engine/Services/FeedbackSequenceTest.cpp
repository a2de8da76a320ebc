/*
 * Checks how a FeedbackSequence plays the steps on its object one after another, and what the
 * haptic, delay, call, punch, sound and camera shake steps do. Play runs the enabled steps in
 * component order; the duration a step returns holds back the next one, and the app's frames let
 * that time pass. Marker and Receiver write what they did to a shared journal, which the fixture
 * points at its own list before the steps play. Stop, a restart, disabling or deactivating ends a
 * play early and tells the steps that had started.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Audio/SoundClip.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Services/FeedbackCall.h"
#include "Engine/Services/FeedbackCameraShake.h"
#include "Engine/Services/FeedbackDelay.h"
#include "Engine/Services/FeedbackHaptic.h"
#include "Engine/Services/FeedbackPunch.h"
#include "Engine/Services/FeedbackSequence.h"
#include "Engine/Services/FeedbackSound.h"
#include "Engine/Services/LocalHaptics.h"
#include "Engine/Services/Services.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace FeedbackFixture {

// A global pointer, because copies of steps are made by the engine and have no link to the
// fixture. It is null outside a fixture's life, so Marker and Receiver may run only while one
// exists.
std::vector<std::string>* journal = nullptr;

// Stands for an effect that lasts: it waits its own duration and is told when cut short.
class Marker : public FeedbackStep {
public:
    std::string label;
    // Seconds returned from PlayStep; with 0 the next step starts at the same game time.
    float duration = 0;
    bool fail = false;
    float PlayStep(FeedbackSequence&) override {
        journal->push_back(label + "@" + Text::Number(Time::Now()));
        if (fail) throw std::runtime_error("step " + label + " broke");
        return duration;
    }
    void StopStep() override { journal->push_back(label + " stopped"); }
    static void Reflect(TypeBuilder<Marker>& t) {
        t.Field("label", &Marker::label).Field("duration", &Marker::duration).Field("fail", &Marker::fail);
    }
};

class Receiver : public Component {
public:
    // The object's name is part of the entry, so a hit on a copy or on another object can be told
    // from a hit on the button.
    void Hit() { journal->push_back(name() + " hit@" + Text::Number(Time::Now())); }
    // Registering Hit under its name is what lets a FeedbackCall find it from a string.
    static void Reflect(TypeBuilder<Receiver>& t) { t.Method("Hit", &Receiver::Hit); }
};

}  // namespace FeedbackFixture

ENGINE_REGISTER(FeedbackFixture::Marker, Engine::FeedbackStep)
ENGINE_REGISTER(FeedbackFixture::Receiver, Engine::Component)

namespace {

using namespace FeedbackFixture;
using Journal = std::vector<std::string>;

class FeedbackSequenceTest : public TestSupport::EngineTest {
protected:
    FeedbackSequenceTest() : object(Make("Button")) {
        journal = &events;
        sequence = object.Add<FeedbackSequence>();
    }
    // Tearing down the app may still stop steps that write to the journal, so it goes first, while
    // events is alive. Then the pointer is cleared, since events dies with this object.
    ~FeedbackSequenceTest() override {
        app.reset();
        journal = nullptr;
    }
    // Steps play in component order, so the order in which a test calls these Add helpers is the
    // order of its steps.
    Marker* AddMarker(std::string label, float duration = 0) {
        auto* m = object.Add<Marker>();
        m->label = std::move(label);
        m->duration = duration;
        return m;
    }
    FeedbackHaptic* AddHaptic(int ms, int amplitude) {
        auto* h = object.Add<FeedbackHaptic>();
        h->milliseconds = ms;
        h->amplitude = amplitude;
        return h;
    }
    FeedbackDelay* AddDelay(float seconds) {
        auto* d = object.Add<FeedbackDelay>();
        d->seconds = seconds;
        return d;
    }
    LocalHaptics& Haptics() { return dynamic_cast<LocalHaptics&>(Services::Haptics()); }
    // Hides the base method to fix the step at 0.1 s: Frames(4) moves the time on by 0.4 s.
    void Frames(int n) { TestSupport::EngineTest::Frames(n, 0.1); }

    Journal events;
    SceneObject& object;
    FeedbackSequence* sequence;
};

TEST_F(FeedbackSequenceTest, StepsPlayInComponentOrderWithTheirWaits) {
    AddHaptic(30, 120);
    AddMarker("punch", 0.2f);
    AddDelay(0.3f);
    AddHaptic(10, 40);
    auto* call = object.Add<FeedbackCall>();
    // No target is set, so the call goes to its own object and finds the Receiver there.
    call->method = "Hit";
    object.Add<Receiver>();
    int finished = 0;
    sequence->Finished.Add(&object, [&] { ++finished; });

    sequence->Play();
    EXPECT_TRUE(sequence->IsPlaying());
    // Play itself runs steps until one asks for a wait: the haptic asks for none, so the first
    // pulse and the punch both fall at time 0.
    EXPECT_EQ(events, (Journal{"punch@0"}));
    ASSERT_EQ(Haptics().Pulses().size(), 1u);
    EXPECT_EQ(Haptics().Pulses()[0], (HapticPulse{0, 0, 30, 120}));

    Frames(4);  // t = 0.4: the punch's 0.2 s have passed, the 0.3 s delay has not
    EXPECT_EQ(Haptics().Pulses().size(), 1u);
    // At 0.2 + 0.3 = 0.5 s the delay ends, and the second haptic, the call and the end of the
    // sequence all come in this one frame.
    Frames(1);
    ASSERT_EQ(Haptics().Pulses().size(), 2u);
    EXPECT_NEAR(Haptics().Pulses()[1].gameTime, 0.5f, 1e-4f);
    EXPECT_EQ(Haptics().Pulses()[1].milliseconds, 10);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "Button hit@0.5");
    EXPECT_FALSE(sequence->IsPlaying());
    EXPECT_EQ(finished, 1);
    Frames(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(FeedbackSequenceTest, WaitsCountGameTimeUnlessTheSequenceUsesRealTime) {
    AddDelay(0.5f);
    AddMarker("after");
    Time::SetScale(0);
    sequence->Play();
    // A full second of frames is twice the delay, yet at scale 0 the wait does not shrink.
    Frames(10);
    EXPECT_TRUE(events.empty()) << "game time stands still";
    EXPECT_TRUE(sequence->IsPlaying());

    // The new Play starts the 0.5 s delay over, now in real time. It ends in the fifth frame,
    // while game time still reads 0, hence after@0.
    sequence->realTime = true;
    sequence->Play();
    EXPECT_TRUE(events.empty()) << "the restart stops only steps that had started";
    Frames(4);
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, (Journal{"after@0"}));
}

TEST_F(FeedbackSequenceTest, PlayingAgainRestartsFromTheFirstStep) {
    AddMarker("a", 0.3f);
    AddMarker("b");
    sequence->Play();
    Frames(2);
    sequence->Play();
    // The time is now 0.4. Had the first wait survived the restart, b would have played at 0.3;
    // the new wait runs from 0.2 to 0.5.
    Frames(2);
    EXPECT_EQ(events, (Journal{"a@0", "a stopped", "a@0.2"}));
    Frames(1);
    EXPECT_EQ(events.back(), "b@0.5");
    EXPECT_EQ(std::count(events.begin(), events.end(), "b@0.5"), 1);
}

TEST_F(FeedbackSequenceTest, StopDisableAndDeactivateEndThePlay) {
    AddMarker("a", 0.3f);
    AddMarker("b");
    struct Case {
        const char* name;
        // end cuts the play short in one of three ways, and undo puts the sequence back into a
        // state where the next case can play it.
        std::function<void()> end;
        std::function<void()> undo;
    } cases[] = {
        {"Stop", [&] { sequence->Stop(); }, [] {}},
        {"disable", [&] { sequence->SetEnabled(false); }, [&] { sequence->SetEnabled(true); }},
        {"deactivate", [&] { object.SetActive(false); }, [&] { object.SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        sequence->Play();
        Frames(1);
        c.end();
        EXPECT_FALSE(sequence->IsPlaying());
        EXPECT_EQ(std::count(events.begin(), events.end(), "a stopped"), 1);
        // Half a second is longer than the 0.3 s wait of a, so a play that was still running would
        // have reached b. Game time runs on from case to case, so the check looks for the prefix
        // b@ and not for a fixed time.
        Frames(5);
        EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.starts_with("b@"); }), 0);
        c.undo();
    }
    // Stopping what is not playing tells no step.
    events.clear();
    sequence->Stop();
    EXPECT_TRUE(events.empty());
}

TEST_F(FeedbackSequenceTest, DisabledStepsAreSkippedAndABrokenStepDoesNotSilenceTheRest) {
    AddMarker("a");
    AddMarker("off")->SetEnabled(false);
    AddMarker("broken")->fail = true;
    AddMarker("c");
    sequence->Play();
    // The exception is logged and the broken step holds nothing up, so c follows at the same time
    // 0.
    EXPECT_EQ(events, (Journal{"a@0", "broken@0", "c@0"}));
    EXPECT_EQ(log.Count(LogLevel::Exception, "step broken broke"), 1);
    EXPECT_FALSE(sequence->IsPlaying());
    // Four markers were added, but the disabled one is not counted among the steps.
    EXPECT_EQ(sequence->Steps().size(), 3u);
}

TEST_F(FeedbackSequenceTest, AStepThatPlaysItsOwnSequenceIsRefusedNotLoopedForever) {
    AddMarker("a");
    auto* call = object.Add<FeedbackCall>();
    // The call finds Play by name on its own object, so it reaches the sequence in the middle of
    // playing. A nested restart would run a and then this call again without end; it is refused
    // with one error, and b still follows.
    call->method = "Play";
    AddMarker("b");
    sequence->Play();
    EXPECT_EQ(events, (Journal{"a@0", "b@0"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "was played again by one of its steps"), 1);
}

TEST_F(FeedbackSequenceTest, CallsReachTheirTargetAndAGoneTargetIsReported) {
    SceneObject& other = Make("Chest");
    other.Add<Receiver>();
    auto* call = object.Add<FeedbackCall>();
    call->method = "Hit";
    call->target = &other;
    sequence->Play();
    EXPECT_EQ(events, (Journal{"Chest hit@0"}));

    // A destroyed target is not treated like one that was left unset, which would mean the step's
    // own object: the call warns and hits nothing.
    DestroyNow(&other);
    sequence->Play();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "is gone"), 1);

    call->target = nullptr;
    call->method = "";
    sequence->Play();
    EXPECT_EQ(log.Count(LogLevel::Warning, "names no method"), 1);
}

TEST_F(FeedbackSequenceTest, AnInactiveSequenceDoesNotPlay) {
    AddHaptic(30, 1);
    object.SetActive(false);
    sequence->Play();
    EXPECT_FALSE(sequence->IsPlaying());
    EXPECT_TRUE(Haptics().Pulses().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "cannot play"), 1);
}

TEST_F(FeedbackSequenceTest, AnInstantiatedCopyCarriesItsStepsAndTheirFields) {
    AddHaptic(25, 99);
    AddDelay(0.2f);
    auto* call = object.Add<FeedbackCall>();
    call->method = "Hit";
    // The target is the original itself. Copying must point it at the copy, or the hit would carry
    // the name Button.
    call->target = &object;
    object.Add<Receiver>();
    sequence->realTime = true;

    SceneObject& copy = Instantiate(object);
    copy.SetName("Copy");
    auto* copied = copy.Get<FeedbackSequence>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->realTime);
    // Haptic, delay and call; Receiver is a plain component and not a step.
    ASSERT_EQ(copied->Steps().size(), 3u);
    copied->Play();
    Frames(2);
    // One pulse shows that just the copy played, as the original was not started.
    ASSERT_EQ(Haptics().Pulses().size(), 1u);
    EXPECT_EQ(Haptics().Pulses()[0].milliseconds, 25);
    EXPECT_EQ(Haptics().Pulses()[0].amplitude, 99);
    EXPECT_EQ(events, (Journal{"Copy hit@0.2"})) << "the reference inside the copy points at the copy";
}

TEST_F(FeedbackSequenceTest, PlayAndStopCanBeCalledByName) {
    // The marker's one second keeps the play going until Stop, since no frame runs in between.
    AddMarker("a", 1);
    object.Call("Play");
    EXPECT_TRUE(sequence->IsPlaying());
    object.Call("Stop");
    EXPECT_FALSE(sequence->IsPlaying());
}

// Allows just under 1e-5 of difference on each axis, which absorbs float rounding in the swing.
bool SameVec(Vec3 a, Vec3 b) { return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f; }

TEST_F(FeedbackSequenceTest, APunchSwingsTheScaleAndEndsAtTheRestPoseEvenWhenCutOrRestarted) {
    auto* punch = object.Add<FeedbackPunch>();
    punch->punch = {0.5f, 0.5f, 0.5f};
    punch->duration = 0.5f;
    punch->waitForEnd = true;
    AddMarker("after");
    // The rest scale is 2 and not 1, so a punch that ended at a default scale would be caught.
    object.transform().SetLocalScale({2, 2, 2});

    sequence->Play();
    Frames(1);
    EXPECT_FALSE(SameVec(object.transform().localScale(), {2, 2, 2})) << "swinging";
    // Played again mid-swing: the new punch swings around the rest pose, not the bent one.
    sequence->Play();
    // The restart came at 0.1 and the punch lasts 0.5 s, so it ends at 0.6. The time is 0.3 after
    // these frames and 0.7 after the next four.
    Frames(2);
    EXPECT_TRUE(events.empty());
    Frames(4);
    EXPECT_TRUE(SameVec(object.transform().localScale(), {2, 2, 2}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "after@0.6");

    sequence->Play();
    Frames(2);
    sequence->Stop();
    EXPECT_TRUE(SameVec(object.transform().localScale(), {2, 2, 2})) << "a stop snaps back";
}

TEST_F(FeedbackSequenceTest, APunchOfAnotherTransformsPosition) {
    SceneObject& icon = Make("Icon");
    icon.transform().SetLocalPosition({1, 0, 0});
    auto* punch = object.Add<FeedbackPunch>();
    punch->target = &icon.transform();
    punch->property = FeedbackPunch::Property::Position;
    punch->punch = {0, 1, 0};
    punch->duration = 0.4f;
    sequence->Play();
    EXPECT_FALSE(sequence->IsPlaying()) << "without waitForEnd the sequence does not wait";
    // The play is over, but the punch goes on by itself: at 0.1 s the icon is off its place, and
    // at 0.5 s, past the duration of 0.4 s, it is back.
    Frames(1);
    EXPECT_NE(icon.transform().localPosition().y, 0.f);
    EXPECT_TRUE(SameVec(object.transform().localScale(), {1, 1, 1}));
    Frames(4);
    EXPECT_TRUE(SameVec(icon.transform().localPosition(), {1, 0, 0}));
}

TEST_F(FeedbackSequenceTest, ASoundPlaysAndTheSequenceMayWaitForItsEnd) {
    SoundClip clip;
    clip.toneDuration = 0.5f;
    auto* speaker = object.Add<SoundSource>();
    // With playOnStart off, the step is what starts the sound.
    speaker->playOnStart = false;
    speaker->clip = &clip;
    speaker->pitch = 2;
    object.Add<FeedbackSound>()->waitForEnd = true;
    AddMarker("after");
    sequence->Play();
    EXPECT_TRUE(speaker->IsPlaying());
    Frames(2);
    EXPECT_TRUE(events.empty());
    Frames(1);  // 0.25 s: the clip's length at twice the pitch
    // The wait of 0.25 s ends between two frames, so the next step runs in the first frame past
    // it, at 0.3.
    EXPECT_EQ(events, (Journal{"after@0.3"}));

    speaker->clip = nullptr;
    sequence->Play();
    EXPECT_EQ(events, (Journal{"after@0.3", "after stopped", "after@0.3"})) << "a silent source holds nothing up";
}

TEST_F(FeedbackSequenceTest, ASoundStepWithoutASourceIsReported) {
    object.Add<FeedbackSound>();
    AddMarker("after");
    sequence->Play();
    // The missing source costs a warning but no wait, so the next step plays at time 0.
    EXPECT_EQ(events, (Journal{"after@0"}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no sound source"), 1);
}

TEST_F(FeedbackSequenceTest, ACameraShakeFadesTheNoiseAndGivesTheGainsBack) {
    SceneObject& rig = Make("Rig");
    auto* low = rig.Add<VirtualCamera>();
    low->SetPriority(1);
    SceneObject& mainRig = Make("MainRig");
    auto* cam = mainRig.Add<VirtualCamera>();
    cam->SetPriority(20);
    // These gains differ from the defaults of 0 and 1, so the end of the shake must restore them
    // and not just reset the noise.
    cam->noise().amplitudeGain = 0.2f;
    cam->noise().frequencyGain = 0.5f;
    auto* shake = object.Add<FeedbackCameraShake>();
    shake->intensity = 2.2f;
    shake->frequency = 3;
    shake->duration = 1;

    sequence->Play();
    EXPECT_FLOAT_EQ(cam->noise().amplitudeGain, 2.2f);
    EXPECT_FLOAT_EQ(cam->noise().frequencyGain, 3);
    EXPECT_FLOAT_EQ(low->noise().amplitudeGain, 0) << "the highest live camera shakes";
    Frames(5);
    // Half of the 1 s has passed, so the amplitude is midway between 2.2 and the camera's own 0.2:
    // 0.2 + 2.0 * 0.5 = 1.2.
    EXPECT_NEAR(cam->noise().amplitudeGain, 1.2f, 1e-4f);
    // The time is then 1.1 s, past the end of the shake, so both gains must be back.
    Frames(6);
    EXPECT_FLOAT_EQ(cam->noise().amplitudeGain, 0.2f);
    EXPECT_FLOAT_EQ(cam->noise().frequencyGain, 0.5f);

    // Cut short, and on a camera chosen by reference.
    shake->camera = low;
    // A camera set on the step wins over priority: low has 1 against 20 and shakes all the same.
    sequence->Play();
    EXPECT_FLOAT_EQ(low->noise().amplitudeGain, 2.2f);
    Frames(2);
    sequence->Stop();
    // Stop gives back the gains low had before, and the ten frames after it show that the fade
    // does not go on.
    EXPECT_FLOAT_EQ(low->noise().amplitudeGain, 0);
    EXPECT_FLOAT_EQ(low->noise().frequencyGain, 1);
    Frames(10);
    EXPECT_FLOAT_EQ(low->noise().amplitudeGain, 0);
}

TEST_F(FeedbackSequenceTest, ACameraShakeWithoutACameraIsReported) {
    object.Add<FeedbackCameraShake>();
    sequence->Play();
    EXPECT_EQ(log.Count(LogLevel::Warning, "no virtual camera"), 1);
}

}  // namespace
