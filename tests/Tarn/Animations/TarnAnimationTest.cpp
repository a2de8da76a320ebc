/*
 * These tests drive the animation components through a simulated clock and check positions, loop
 * counts and completion hooks at exact moments. A test sets the fields of a component, then lets
 * it build a tween by activating its object, by calling Play or by calling ReInit, and moves time
 * on with Run or RunTo. Settings that the build reads therefore have to be in place before that
 * step. The expected times add up pass lengths, pauses and single frames of 0.0625 s, so a change
 * to the frame step or to the pause rules shifts many of them together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tweening/Tweening.h"
#include "Tarn/Animations/DurationData.h"
#include "Tarn/Animations/MovementAnimation.h"
#include "Tarn/Animations/ScaleAnimation.h"
#include "Tarn/Utilities/GameplaySugar.h"
#include "Tarn/Support/AnimationFixture.h"

using namespace Engine;
using Tarn::Animations::AnimationPlayMode;
using Tarn::Animations::MovementAnimation;
using Tarn::Animations::ScaleAnimation;
using Tarn::Animations::TarnAnimation;
using Tarn::Common::Axis;

namespace AnimationFixtures {
// Reads the protected end value.
class EndValueProbe : public MovementAnimation {
public:
    // CalculatedTo is protected, so a derived class has to forward it. The value is not stored
    // here, which means that two reads are two separate calls.
    float Read() { return CalculatedTo(); }
};
}  // namespace AnimationFixtures

using AnimationFixtures::EndValueProbe;

namespace {

class TarnAnimationTest : public AnimationTests::AnimationTest {
protected:
    // Moves along x to `distance` over `seconds`, linearly.
    MovementAnimation& Mover(const std::string& name, float distance, float seconds,
                             void (*more)(MovementAnimation&) = nullptr, bool activate = true) {
        // The fixed settings are written first and `more` runs last, so a test can override them,
        // as the end point test does with isEndPointModee. Passing false for `activate` leaves the
        // object inactive, which gives the test time to set chains and delays before the tween is
        // built.
        return Animation<MovementAnimation>(
            name,
            [&](MovementAnimation& m) {
                m.isEndPointModee = false;
                m._axis = Axis::X;
                m.to = distance;
                m.duration = seconds;
                m._ease = Tweening::Ease::Linear;
                if (more) more(m);
            },
            activate);
    }
    static float X(TarnAnimation& a) { return a.transform().position().x; }
    static void Count(Engine::Event<>& e, int& counter) {
        // The address of the counter serves as the key of the handler, so two counters on one
        // event do not share a key. The handler holds the counter by reference, so the counter
        // must outlive the last raise of the event.
        e.Add(static_cast<const void*>(&counter), [&counter] { ++counter; });
    }
};

TEST_F(TarnAnimationTest, DefaultsPlayOnceOnEnableOverHalfASecondWithSineToOne) {
    ScaleAnimation& a = Animation<ScaleAnimation>("Pop", [](ScaleAnimation& s) { s.transform().SetLocalScale({3, 3, 3}); });
    int completed = 0;
    Count(a.Completed, completed);
    ASSERT_TRUE(a.CurrentTween().IsActive());
    EXPECT_FLOAT_EQ(a.CalculatedDuration(), 0.5f);
    EXPECT_EQ(a.Ease(), Tweening::Ease::InOutSine);
    Run(0.125);
    // InOutSine at a quarter of the way: (1 - cos(pi / 4)) / 2 of the change.
    EXPECT_NEAR(a.transform().localScale().x, 3 - 2 * 0.146447f, 1e-3f);
    Run(0.125);
    // Halfway through the 0.5 s the sine ease has covered half of the change from 3 to 1: 3 - 2 *
    // 0.5 = 2.
    EXPECT_NEAR(a.transform().localScale().x, 2, 1e-3f);
    Run(0.25);
    EXPECT_EQ(a.transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(a.IsPlaying());
    // The tween stays for replays.
    EXPECT_TRUE(a.CurrentTween().IsActive());
    // Another second passes after the end, to show that keeping the tween does not raise Completed
    // again.
    Run(1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TarnAnimationTest, DestroyOnFinishCountsFromTheBuildAfterTheStartDelay) {
    struct Case {
        float startDelay;
        double built;
    };
    // With a delay of 2 the tween is built at t0 + 2 and ends at t0 + 3. With no delay it is built
    // during activation and ends at t0 + 1. Counting the lifetime from activation would remove the
    // first target too early.
    for (const Case c : {Case{2, 2}, Case{0, 0}}) {
        const double t0 = Time::NowPrecise();
        // Ptr turns false once its object is destroyed, which is what the last two checks read.
        // The raw pointer `a` has no such protection and must not be used after the target may be
        // gone.
        Ptr<SceneObject> target(&Make("Target", nullptr, false));
        auto* a = target->Add<MovementAnimation>();
        a->startDelay = c.startDelay;
        a->duration = 1;
        a->_destroyOnFinish = true;
        target->SetActive(true);
        EXPECT_EQ(a->CurrentTween().IsActive(), c.startDelay == 0) << c.startDelay;
        RunTo(t0 + c.built + 1.0);
        EXPECT_TRUE(target) << c.startDelay;  // the tween has just completed
        Run(kStep);
        EXPECT_FALSE(target) << c.startDelay;  // 1.05 s after the build
    }
}

// Both rounds share one timeline: forward until 0.5 s, yoyo pause until 1.0, backward until 1.5,
// then the cycle pause of 1 s until 2.5. The flag decides whether the end of the backward pass
// counts as completion.
TEST_F(TarnAnimationTest, TwoPassesWithPausesAndDestroyOnFinish) {
    for (const bool destroy : {false, true}) {
        const double t0 = Time::NowPrecise();
        Ptr<SceneObject> chained(&Make("Chained", nullptr, false));
        auto* next = chained->Add<ScaleAnimation>();
        // The successor does not start by itself, so an active tween on it can only have come from
        // the chain of the looper.
        next->_playMode = AnimationPlayMode::PlayByScript;
        chained->SetActive(true);
        MovementAnimation& a = Mover("Looper", 2, 0.5f, nullptr, false);
        a._loops = 2;
        a.delayBetweenYoyo = 0.5f;
        a.delayBetweenCycles = 1;
        a._destroyOnFinish = destroy;
        a._onComplete = {next};
        int completed = 0;
        Count(a.Completed, completed);
        Ptr<SceneObject> looper(&a.sceneObject());
        looper->SetActive(true);

        RunTo(t0 + 0.25);
        EXPECT_NEAR(X(a), 1, 1e-3f) << destroy;  // forward
        RunTo(t0 + 0.75);
        EXPECT_NEAR(X(a), 2, 1e-3f) << destroy;  // the yoyo pause
        RunTo(t0 + 1.25);
        EXPECT_NEAR(X(a), 1, 1e-3f) << destroy;  // backward
        EXPECT_EQ(completed, 0);
        // One frame beyond the end of the backward pass, so that the completion hooks have had
        // time to run.
        RunTo(t0 + 1.5 + kStep);
        EXPECT_NEAR(X(a), 0, 1e-3f) << destroy;
        EXPECT_EQ(completed, destroy ? 1 : 0) << destroy;
        EXPECT_EQ(next->CurrentTween().IsActive(), destroy) << destroy;
        // The pass ended at 1.5, so the target is due to go at 1.5 + 0.5 + 0.05 = 2.05. The checks
        // at 2.0 and 2.1 lie on either side of that moment.
        RunTo(t0 + 2.0);
        EXPECT_TRUE(looper) << destroy;
        RunTo(t0 + 2.1);
        // The target goes CalculatedDuration + 0.05 s after the backward pass.
        EXPECT_EQ(bool(looper), !destroy) << destroy;
        if (!destroy) {
            // The cycle pause, then the end: no second cycle.
            RunTo(t0 + 3.0);
            EXPECT_NEAR(X(a), 0, 1e-3f);
            EXPECT_EQ(a.AnimationLoops(), 2);
            EXPECT_EQ(completed, 0);
            // Without destroy-on-finish the looper is still alive, and it has to go before the
            // next round makes objects with the same names.
            DestroyNow(looper.Get());
        }
        DestroyNow(chained.Get());
    }
}

TEST_F(TarnAnimationTest, OddAndZeroLoopCountsNeverComplete) {
    // Three passes run to four (two cycles) and never complete, even with destroy-on-finish.
    const double t0 = Time::NowPrecise();
    MovementAnimation& odd = Mover("Odd", 2, 0.5f, [](MovementAnimation& m) {
        m._loops = 3;
        m._destroyOnFinish = true;
    });
    int oddCompleted = 0;
    Count(odd.Completed, oddCompleted);
    // Forward, a frame's pause (a zero wait still lasts a frame), backward, a frame's pause.
    RunTo(t0 + 1.0625);
    // AnimationLoops counts passes, not cycles: 0.5 + 0.0625 + 0.5 = 1.0625 s brings the end of
    // the second pass.
    EXPECT_EQ(odd.AnimationLoops(), 2);
    EXPECT_NEAR(X(odd), 0, 1e-3f);
    // The second cycle began at 1.125, so its forward pass is 0.25 s old and has covered half of
    // the distance of 2.
    RunTo(t0 + 1.375);
    EXPECT_NEAR(X(odd), 1, 1e-3f);  // the second cycle is under way
    // Four passes are over by 2 * 1.125 = 2.25 s. Running on to 4.375 shows that no third cycle
    // follows and that the object is left alive.
    Run(3);
    EXPECT_EQ(odd.AnimationLoops(), 4);
    EXPECT_EQ(oddCompleted, 0);
    EXPECT_TRUE(odd.sceneObject().IsAlive());

    // Zero loops plays once with no completion hooks: no Completed, no chain.
    Engine::SceneObject& chained = Make("Chained", nullptr, false);
    auto* next = chained.Add<ScaleAnimation>();
    next->_playMode = AnimationPlayMode::PlayByScript;
    chained.SetActive(true);
    MovementAnimation& zero = Mover("Zero", 2, 0.5f, nullptr, false);
    zero._loops = 0;
    zero._onComplete = {next};
    int zeroCompleted = 0;
    Count(zero.Completed, zeroCompleted);
    zero.sceneObject().SetActive(true);
    // The single pass takes 0.5 s, so a full second leaves ample time for a hook to fire if one
    // had been attached.
    Run(1);
    EXPECT_NEAR(X(zero), 2, 1e-3f);
    EXPECT_EQ(zeroCompleted, 0);
    EXPECT_FALSE(next->CurrentTween().IsActive());
}

TEST_F(TarnAnimationTest, EndlessLoopsAndStop) {
    MovementAnimation& a = Mover("Endless", 2, 0.5f, [](MovementAnimation& m) { m._loops = -1; });
    // Cycles of 1.125 s: two passes and two one-frame pauses.
    Run(4.75);
    // Four cycles take 4.5 s, which gives eight finished passes. The remaining 0.25 s puts the
    // ninth in the middle of its way, so the Stop below hits a moving tween.
    EXPECT_EQ(a.AnimationLoops(), 8);
    ASSERT_TRUE(a.IsPlaying());
    // A zero cycle delay pauses the tween; the loop routine restarts it on its next cycle.
    ASSERT_NE(a.Stop(), nullptr);
    EXPECT_FALSE(a.IsPlaying());
    const float stopped = X(a);
    Run(kStep);
    EXPECT_FLOAT_EQ(X(a), stopped);
    // Slightly longer than a whole cycle of 1.125 s, so the loop routine is sure to reach its next
    // cycle and restart the paused tween.
    Run(1.2);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_GT(a.AnimationLoops(), 8);

    // With a cycle delay the loop ends after the current pass.
    a.delayBetweenCycles = 0.25f;
    // With a delay set, Stop leaves the running tween alone and ends the looping instead. The pass
    // under way finishes without being added to the loop count.
    a.Stop();
    EXPECT_TRUE(a.IsPlaying());
    const int loops = a.AnimationLoops();
    Run(3);
    EXPECT_EQ(a.AnimationLoops(), loops);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FALSE(a.CurrentTween().IsPlaying());
}

TEST_F(TarnAnimationTest, RandomDurationsAreDrawnPerBuildUnlessSet) {
    // A fixed seed makes the draws repeatable, so the check below that two draws differ cannot
    // fail by chance on some runs.
    Random::Seed(21);
    MovementAnimation& a = Mover("Random", 2, 0.5f, [](MovementAnimation& m) {
        m.isRandomnessSupported = true;
        // The plain duration of 0.5 lies outside this range, so the bounds checked below also show
        // that the drawn value has replaced it.
        m._duration = {1, 2};
        m._to = {1, 3};
        m._playMode = AnimationPlayMode::PlayByScript;
    });
    std::vector<float> drawn;
    for (int i = 0; i < 5; ++i) {
        a.ReInit(true);
        const float d = a.CalculatedDuration();
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 2);
        // The tween is built with the drawn value.
        EXPECT_FLOAT_EQ(a.CurrentTween().Duration(false), d);
        drawn.push_back(d);
    }
    EXPECT_NE(drawn[0], drawn[1]);
    // 1.25 lies within the random range, so a bounds check could not tell it from a draw. Three
    // exact matches over three rebuilds can.
    a.SetDuration(1.25f);
    for (int i = 0; i < 3; ++i) {
        a.ReInit(true);
        EXPECT_FLOAT_EQ(a.CalculatedDuration(), 1.25f);
        EXPECT_FLOAT_EQ(a.CurrentTween().Duration(false), 1.25f);
    }
}

TEST_F(TarnAnimationTest, ReEnablingRebuildsAndThenForgetsTheDrawnValues) {
    Random::Seed(4);
    MovementAnimation& a = Mover("Looped", 2, 0.5f, [](MovementAnimation& m) {
        m.isRandomnessSupported = true;
        m._duration = {1, 2};
        m._loops = -1;
    });
    // The shortest possible draw is 1 s, so the first pass is still running when the object is
    // switched off.
    Run(0.5);
    // The handle is copied because CurrentTween will refer to the new tween after the rebuild,
    // while the copy can still be asked about the old one.
    const Tweening::Tween before = a.CurrentTween();
    a.sceneObject().SetActive(false);
    a.sceneObject().SetActive(true);
    EXPECT_FALSE(before.IsActive());  // killed and rebuilt
    // The length is read from the tween itself. Asking CalculatedDuration here would make the new
    // draw that the next check is meant to observe.
    const float built = a.CurrentTween().Duration(false);
    // The cache was cleared after the rebuild: the loop waits a new draw.
    EXPECT_NE(a.CalculatedDuration(), built);
}

TEST_F(TarnAnimationTest, ANegativeEndValueIsDrawnAgainOnEveryRead) {
    Random::Seed(9);
    auto& probe = Animation<EndValueProbe>("Negative", [](EndValueProbe& m) {
        m.isRandomnessSupported = true;
        m._to = {-2, -1};
        m._playMode = AnimationPlayMode::PlayByScript;
    });
    std::vector<float> reads;
    // No Play or ReInit happens between the reads, so a difference between them comes from
    // CalculatedTo alone. Drawn durations behave otherwise and hold for the whole build.
    for (int i = 0; i < 4; ++i) reads.push_back(probe.Read());
    for (float r : reads) {
        EXPECT_GE(r, -2);
        EXPECT_LE(r, -1);
    }
    EXPECT_NE(reads[0], reads[1]);
    EXPECT_NE(reads[1], reads[2]);
}

TEST_F(TarnAnimationTest, ARelativeAnimationPlayedThreeTimesMovesThreeStepsAndCompletesOnce) {
    MovementAnimation& a = Mover("Stepper", 1, 0.5f, [](MovementAnimation& m) {
        m._isRelative = true;
        m._playMode = AnimationPlayMode::PlayByScript;
    });
    int completed = 0;
    Count(a.Completed, completed);
    // Each play has 0.75 s for a move of 0.5 s, so it has ended before the next starts. The
    // relative step of 1 is added to the place reached, giving x = 1, 2 and 3.
    for (int i = 1; i <= 3; ++i) {
        a.Play();
        Run(0.75);
        EXPECT_NEAR(X(a), float(i), 1e-3f) << i;
    }
    // Completed was raised for one play out of three, while Plays counted them all. Code that
    // waits for Completed cannot rely on it for replays of a relative animation.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(a.Plays(), 3);
}

TEST_F(TarnAnimationTest, PlayWithAnEndPointAddsItsHandlerEachTime) {
    MovementAnimation& a = Mover("Courier", 0, 0.5f, [](MovementAnimation& m) {
        // This overrides the axis mode set by Mover, so the distance of 0 is not used and the goal
        // comes from the argument of Play.
        m.isEndPointModee = true;
        m._playMode = AnimationPlayMode::PlayByScript;
    });
    int first = 0, second = 0;
    EXPECT_EQ(a.Play({3, 0, 0}, [&] { ++first; }), &a);
    Run(0.75);
    EXPECT_NEAR(X(a), 3, 1e-3f);
    EXPECT_EQ(first, 1);
    // The end point is a position, not an offset: from x = 3 the object goes to -1, not to 2.
    a.Play({-1, 0, 0}, [&] { ++second; });
    Run(0.75);
    EXPECT_NEAR(X(a), -1, 1e-3f);
    // The first handler was never removed: both run on the second completion.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(TarnAnimationTest, AnInactiveTargetPlaysNothingAndKeepsTheNextPlayFirst) {
    SceneObject& target = Make("Target", nullptr, false);
    MovementAnimation& a = Mover("Driver", 2, 0.5f, [](MovementAnimation& m) {
        m.startDelay = 1;
        m._playMode = AnimationPlayMode::PlayByScript;
    });
    a.SetTarget(&target.transform());
    a.Play();
    // Delay and move together take 1.5 s, so a play that had been accepted would be over by now.
    Run(2);
    EXPECT_FALSE(a.CurrentTween().IsActive());
    EXPECT_EQ(a.Plays(), 0);
    EXPECT_TRUE(a.IsJustBorn());

    target.SetActive(true);
    a.Play();
    // The refused play did not use up the start delay, so it applies here: nothing is built after
    // 0.5 s. After 1.75 s the delay of 1 and the move of 0.5 are both over.
    Run(0.5);
    EXPECT_FALSE(a.CurrentTween().IsActive());  // the start delay is still pending
    Run(1.25);
    EXPECT_NEAR(target.transform().position().x, 2, 1e-3f);
    EXPECT_EQ(a.Plays(), 1);
    // The driver itself has stayed in place, because SetTarget moved the effect to another
    // transform.
    EXPECT_FLOAT_EQ(X(a), 0);
}

TEST_F(TarnAnimationTest, ChainsRestartTheirSuccessorsAndAddUpTheirDurations) {
    MovementAnimation& third = Mover("Third", 1, 0.25f, [](MovementAnimation& m) { m._playMode = AnimationPlayMode::PlayByScript; });
    MovementAnimation& second = Mover("Second", 1, 1, [](MovementAnimation& m) { m._playMode = AnimationPlayMode::PlayByScript; });
    MovementAnimation& first = Mover("First", 1, 0.5f, nullptr, false);
    first._onComplete = {&second, &third};
    first.sceneObject().SetActive(true);
    // Successors start together, so the longest one counts: 0.5 + max(1, 0.25) = 1.5, not the sum
    // of 1.75.
    EXPECT_FLOAT_EQ(first.ChainDuration(), 1.5f);
    Run(0.25);
    EXPECT_FALSE(second.CurrentTween().IsActive());
    // At 0.75 s the first has been over for 0.25 s, so the second is a quarter through its second.
    Run(0.5);
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_NEAR(X(third), 1, 1e-3f);  // a quarter second: done already
    Run(1.5);
    EXPECT_NEAR(X(second), 1, 1e-3f);
    EXPECT_NEAR(X(third), 1, 1e-3f);
    // A chain that comes back to itself still has a length.
    third._onComplete = {&first};
    // The link back to the first must not be followed round again, or the calculation would not
    // end. The length stays as it was without the link.
    EXPECT_FLOAT_EQ(first.ChainDuration(), 1.5f);
}

TEST_F(TarnAnimationTest, DurationDataModeAndItsMissingAsset) {
    MovementAnimation& a = Mover("Shared", 2, 0.5f, [](MovementAnimation& m) { m.isDurationDataMode = true; });
    // The build is abandoned and the error reaches the log.
    EXPECT_FALSE(a.CurrentTween().IsActive());
    EXPECT_EQ(log.Count(LogLevel::Exception, "No duration data provided!"), 1);

    auto& data = Assets::Add<Tarn::Animations::DurationData>("SharedDuration");
    // Equal bounds leave one possible duration, so the result is exact without a seed. It also
    // differs from the plain 0.5, which shows where the value was taken from.
    data.value = {2, 2};
    MovementAnimation& b = Mover("WithData", 2, 0.5f, [](MovementAnimation& m) { m.isDurationDataMode = true; }, false);
    // The asset is assigned before activation, since activation builds the tween and would fail as
    // it did for the first animation.
    b._durationData = &data;
    b.sceneObject().SetActive(true);
    EXPECT_FLOAT_EQ(b.CalculatedDuration(), 2);
    Run(1);
    EXPECT_NEAR(X(b), 1, 1e-3f);
}

TEST_F(TarnAnimationTest, TickFollowsTheCurrentTweenOnly) {
    MovementAnimation& a = Mover("Ticker", 2, 1, [](MovementAnimation& m) { m._playMode = AnimationPlayMode::PlayByScript; });
    int ticks = 0;
    Count(a.Tick, ticks);
    a.Play();
    Run(0.25);
    EXPECT_GT(ticks, 0);
    // The old tween plays on, but only the new one ticks.
    a.ReInit(false);
    // Pausing the new tween while the old one still runs separates the two: a tick counted now
    // could only come from the old one.
    a.CurrentTween().Pause();
    const int before = ticks;
    Run(0.25);
    EXPECT_EQ(ticks, before);
    a.CurrentTween().Play();
    Run(0.25);
    EXPECT_GT(ticks, before);
}

TEST_F(TarnAnimationTest, KillsStopsAndUpdateTypes) {
    MovementAnimation& a = Mover("Killer", 2, 1, [](MovementAnimation& m) { m._playMode = AnimationPlayMode::PlayByScript; });
    // Nothing has been built before the first Play. Stop answers with null and SetUpdateType
    // throws, while Kill and KillTo0 further down have to accept this state quietly.
    EXPECT_EQ(a.Stop(), nullptr);
    // Caught by hand because the text of the error is checked as well as its type.
    try {
        a.SetUpdateType(Tweening::UpdateType::Late);
        ADD_FAILURE() << "no error";
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Cant set update type for tween if CurrentTween = null");
    }
    a.Kill();
    a.KillTo0();

    a.Play();
    Run(0.5);
    EXPECT_EQ(a.SetUpdateType(Tweening::UpdateType::Late), &a);
    EXPECT_EQ(a.CurrentTween().updateType(), Tweening::UpdateType::Late);
    ASSERT_GT(X(a), 0.5f);
    // KillTo0 puts the object back at its start, x = 0. The plain Kill below leaves it where the
    // tween had brought it.
    a.KillTo0();
    EXPECT_FALSE(a.CurrentTween().IsActive());
    EXPECT_FLOAT_EQ(X(a), 0);
    a.Play();
    Run(0.5);
    const float reached = X(a);
    a.Kill();
    Run(0.5);
    EXPECT_FLOAT_EQ(X(a), reached);
}

TEST_F(TarnAnimationTest, PlayAllPlaysEachInOrderAndSkipsAbsentOnes) {
    MovementAnimation& a = Mover("A", 1, 0.5f, [](MovementAnimation& m) { m._playMode = AnimationPlayMode::PlayByScript; });
    MovementAnimation& b = Mover("B", 1, 0.5f, [](MovementAnimation& m) { m._playMode = AnimationPlayMode::PlayByScript; });
    Ptr<TarnAnimation> gone(&Mover("Gone", 1, 0.5f));
    DestroyNow(&gone->sceneObject());
    // The destroyed entry stands between two live ones, so b can only be playing if the walk went
    // on past the empty pointer.
    std::vector<Ptr<TarnAnimation>> list{&a, gone, &b};
    Tarn::Utilities::GameplaySugar::PlayAll(list);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
}

}  // namespace
