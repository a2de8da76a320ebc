/*
 * Tests the core of the tween system: timing, loops, delays, playback control, callbacks, killing,
 * handles and defaults. Most tests tween a float on a TweenHost; those using the Manual helper
 * advance it with Step, so that samples land on exact times, while others run whole frames to see
 * where in the frame tweens are updated. Handles are checked alongside the values, because a
 * finished tween is killed by default and its handle then goes inactive. Tests that look at a
 * tween after its end therefore turn auto-kill off first. The last two tests build their own
 * Application to check what carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Tweening/TweenDefaults.h"
#include "Engine/Tweening/Tweening.h"
#include "Support/EngineFixture.h"

using namespace Engine;
using namespace Engine::Tweening;

namespace {

// Holds plain floats for tweens to write. Being a component, it also serves as the target whose
// lifetime the tweens follow.
class TweenHost : public Component {
public:
    float value = 0;
    float other = 0;
};

// Records `value` of a host at OnFrame and OnLateFrame, to see where in the frame tweens write.
class FrameProbe : public Component {
public:
    TweenHost* host = nullptr;
    // One entry is added per frame, so index 1 is the second frame.
    std::vector<float> onFrame, onLate;
    void OnFrame() override { onFrame.push_back(host->value); }
    void OnLateFrame() override { onLate.push_back(host->value); }
};

// Starts a tween from inside OnFrame on its first frame.
class Starter : public Component {
public:
    TweenHost* host = nullptr;
    Tween tween;
    void OnFrame() override {
        // The flag stops a second tween from being made once the first has ended and its handle no
        // longer counts as active.
        if (!tween && !done) {
            tween = To(*host, host->value, 10.0f, 1.0f).SetEase(Ease::Linear);
            done = true;
        }
    }
    bool done = false;
};

// Gives each test a fresh host whose value starts at 0, so an end of 10 over one second reads as
// ten times the elapsed time.
class TweenTest : public TestSupport::EngineTest {
protected:
    TweenHost* host = nullptr;
    void SetUp() override { host = Make("Host").Add<TweenHost>(); }

    // A linear tween of host->value, stepped by hand.
    Tween Manual(float end, float duration) {
        return To(*host, host->value, end, duration).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    }
    void Step(float seconds, int steps = 1) {
        for (int i = 0; i < steps; ++i) UpdateManual(seconds);
    }
};

TEST_F(TweenTest, FloatTweenUsesTheDefaultEaseAndEndsOnTime) {
    Tween t = To(*host, host->value, 10.0f, 1.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());
    Frames(3, 0.1);
    // The remaining part is 0.7, and 1 - 0.7 * 0.7 = 0.51 puts the value at 5.1, where a linear
    // tween would be at 3.
    EXPECT_NEAR(host->value, 10 * (1 - 0.7 * 0.7), 1e-4);  // OutQuad at 0.3
    Frames(6, 0.1);
    EXPECT_LT(host->value, 10.0f);
    EXPECT_TRUE(t.IsActive());
    Frames(1, 0.1);
    EXPECT_FLOAT_EQ(host->value, 10.0f);
    EXPECT_FALSE(t.IsActive());  // auto-killed
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsThereAndTakesItsFullDuration) {
    // The component makes its tween during OnFrame, before the tween pass of that frame. If that
    // pass already counted the 0.1 s, the tween would end a frame early; instead nine more frames
    // bring it to 2 + 8 * 0.9 = 9.2 and the tenth ends it.
    auto* s = Make("Starter").Add<Starter>();
    s->host = host;
    host->value = 2;
    Frames(1, 0.1);  // OnFrame makes the tween; the tween pass of the same frame starts it at 0
    ASSERT_TRUE(s->tween.IsActive());
    EXPECT_FLOAT_EQ(host->value, 2.0f);
    EXPECT_FLOAT_EQ(s->tween.Elapsed(), 0.0f);
    Frames(9, 0.1);
    EXPECT_NEAR(host->value, 2 + 8 * 0.9, 1e-4);
    Frames(1, 0.1);
    EXPECT_FLOAT_EQ(host->value, 10.0f);
    EXPECT_FALSE(s->tween.IsActive());
}

TEST_F(TweenTest, LoopTypesShapeEachLoop) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<std::pair<float, float>> samples;  // time, expected value of 0 -> 1 over 1 s
        float final;
    };
    const std::vector<Case> cases = {
        {"restart x3", 3, LoopType::Restart, {{0.25f, 0.25f}, {1.25f, 0.25f}, {2.5f, 0.5f}}, 1},
        {"yoyo x2", 2, LoopType::Yoyo, {{0.5f, 0.5f}, {1.25f, 0.75f}, {1.75f, 0.25f}}, 0},
        {"yoyo x3", 3, LoopType::Yoyo, {{1.5f, 0.5f}, {2.25f, 0.25f}}, 1},
        {"incremental x3", 3, LoopType::Incremental, {{0.5f, 0.5f}, {1.5f, 1.5f}, {2.75f, 2.75f}}, 3},
        {"endless yoyo", -1, LoopType::Yoyo, {{5.25f, 0.75f}, {6.5f, 0.5f}}, NAN},
    };
    // Runs each case from 0 to 1 over one second per loop. The value is reset first because a
    // tween starts from whatever the variable holds.
    for (const Case& c : cases) {
        host->value = 0;
        Tween t = Manual(1, 1).SetLoops(c.loops, c.type);
        float now = 0;
        for (auto [time, expected] : c.samples) {
            // Sample times count from the start of the tween, so each step covers just the gap
            // since the last sample. In the endless yoyo, 5.25 s lies in the sixth pass, which
            // runs back: 1 - 0.25 = 0.75.
            Step(time - now);
            now = time;
            EXPECT_NEAR(host->value, expected, 1e-4) << c.name << " at " << time;
            EXPECT_TRUE(t.IsActive()) << c.name;
        }
        // NAN marks the endless case, which has no final value. It has to be killed by hand, since
        // no amount of stepping ends it.
        if (std::isnan(c.final)) {
            EXPECT_TRUE(std::isinf(t.Duration()));
            t.Kill();
            continue;
        }
        // The duration covers all loops, so three loops of one second report 3.
        EXPECT_FLOAT_EQ(t.Duration(), float(c.loops));
        Step(float(c.loops) - now);
        EXPECT_NEAR(host->value, c.final, 1e-5) << c.name;
        EXPECT_FALSE(t.IsActive()) << c.name;
    }
}

TEST_F(TweenTest, ALongFrameCarriesAcrossLoopsAndStopsAtTheEnd) {
    // With auto-kill off the handle can still be asked about its state after the end.
    Tween t = Manual(1, 1).SetLoops(2, LoopType::Restart).SetAutoKill(false);
    Step(1.5f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    EXPECT_NEAR(host->value, 0.5f, 1e-5);
    // The step goes far past the end. Elapsed time stops at 2 and the loop count at 2, so the
    // surplus is dropped and not counted as further loops.
    Step(10);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FLOAT_EQ(host->value, 1.0f);
    EXPECT_EQ(t.CompletedLoops(), 2);
    EXPECT_FLOAT_EQ(t.Elapsed(), 2.0f);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndRestartCanIncludeIt) {
    host->value = 1;
    // Goes from 1 to 3 after waiting 0.5 s. A waiting tween counts as playing, but its elapsed
    // time stays at 0, because the delay is not part of it.
    Tween t = Manual(3, 1).SetDelay(0.5f).SetAutoKill(false);
    Step(0.25f);
    EXPECT_FLOAT_EQ(host->value, 1.0f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f);
    // The steps total 0.75 s, and the part beyond the delay carries over into the tween: 1 + 2 *
    // 0.25 = 1.5.
    Step(0.5f);  // 0.25 s into the tween itself
    EXPECT_NEAR(host->value, 1.5f, 1e-5);
    EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-6);
    Step(1);
    EXPECT_TRUE(t.IsComplete());

    t.Restart();  // with its delay: back at the start, waiting
    // Restart writes the start value itself; no step has run since the call.
    EXPECT_FLOAT_EQ(host->value, 1.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(host->value, 1.0f);
    Step(0.5f);
    EXPECT_NEAR(host->value, 1.5f, 1e-5);

    t.Restart(false);  // without: moving at once
    Step(0.25f);
    EXPECT_NEAR(host->value, 1.5f, 1e-5);
}

TEST_F(TweenTest, BackwardsPlayReturnsToTheStartAndPauses) {
    Tween t = Manual(10, 1).SetAutoKill(false);
    Step(0.6f);
    t.PlayBackwards();
    EXPECT_TRUE(t.IsBackwards());
    // Time runs down from 0.6 to 0.4, giving 4. The next step would pass below zero and stops at
    // the start, where the tween pauses without counting as complete.
    Step(0.2f);
    EXPECT_NEAR(host->value, 4, 1e-4);
    Step(1);
    EXPECT_FLOAT_EQ(host->value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FALSE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // reaching the start never kills
    t.Play();                   // still backwards: nowhere to go
    EXPECT_FALSE(t.IsPlaying());
    // Turning it forward again starts it playing from 0 without a separate Play.
    t.PlayForward();
    Step(0.5f);
    EXPECT_NEAR(host->value, 5, 1e-4);
}

TEST_F(TweenTest, BackwardsPlayCrossesLoopsAndWorksFromTheEnd) {
    // Two yoyo loops end back at 0, so the backward run first climbs through the second pass and
    // then comes down through the first. At 1.75 s the value is 1 - 0.75 = 0.25.
    Tween t = Manual(1, 1).SetLoops(2, LoopType::Yoyo).SetAutoKill(false);
    Step(2);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FLOAT_EQ(host->value, 0.0f);
    t.PlayBackwards();
    EXPECT_FALSE(t.IsComplete());
    Step(0.25f);  // back into the yoyo pass: 1.75 s
    EXPECT_NEAR(host->value, 0.25f, 1e-5);
    Step(0.5f);  // 1.25 s
    EXPECT_NEAR(host->value, 0.75f, 1e-5);
    Step(0.5f);  // 0.75 s, in the first loop
    // The loop count goes down again when playback crosses back into the first loop.
    EXPECT_EQ(t.CompletedLoops(), 0);
    EXPECT_NEAR(host->value, 0.75f, 1e-5);
}

TEST_F(TweenTest, PlayLeavesACompletedTweenAtItsEnd) {
    Tween t = Manual(4, 1).SetAutoKill(false);
    Step(1);
    ASSERT_TRUE(t.IsComplete());
    // The odd value shows whether anything writes: Play on a completed tween must leave 99 alone.
    host->value = 99;  // someone else wrote it meanwhile
    t.Play();
    Step(0.5f);
    EXPECT_FLOAT_EQ(host->value, 99.0f);
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    // Restart goes back to the start the tween recorded at first, 0, and does not read the 99 as a
    // new start.
    EXPECT_FLOAT_EQ(host->value, 0.0f);
    Step(0.5f);
    EXPECT_NEAR(host->value, 2, 1e-5);
}

TEST_F(TweenTest, RewindAndGoto) {
    Tween t = Manual(10, 2).SetDelay(1).SetAutoKill(false);
    // The first of the two seconds is spent on the delay, so the tween is 1 s into its 2 s and the
    // value is 5.
    Step(2);  // 1 s into the tween
    EXPECT_NEAR(host->value, 5, 1e-4);

    t.Rewind();  // without the delay, paused
    EXPECT_FLOAT_EQ(host->value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    Step(1);
    EXPECT_FLOAT_EQ(host->value, 0.0f);
    t.Play();
    // With the delay skipped, 0.5 s of 2 s gives 2.5. After Rewind(true) the same step stays
    // inside the 1 s delay and the value remains 0.
    Step(0.5f);
    EXPECT_NEAR(host->value, 2.5f, 1e-4);

    t.Rewind(true);  // the delay runs again on play
    t.Play();
    Step(0.5f);
    EXPECT_FLOAT_EQ(host->value, 0.0f);

    // Goto jumps straight to a time in the tween, even while the delay is still running, and
    // pauses there. Passing true keeps it playing, so the next half second moves it from 0.5 s to
    // 1 s.
    t.Goto(1.5f);
    EXPECT_NEAR(host->value, 7.5f, 1e-4);
    EXPECT_FALSE(t.IsPlaying());
    t.Goto(0.5f, true);
    Step(0.5f);
    EXPECT_NEAR(host->value, 5, 1e-4);

    int completions = 0;
    t.OnComplete([&] { ++completions; });
    // A time past the end is held to the end and completes the tween, callback included.
    t.Goto(5);
    EXPECT_FLOAT_EQ(host->value, 10.0f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RelativeEndsAreOffsetsFromTheStart) {
    host->value = 2;
    Tween t = Manual(3, 1).SetRelative();
    Step(1);
    EXPECT_FLOAT_EQ(host->value, 5.0f);
    EXPECT_FALSE(t.IsActive());

    // Relative and incremental: each loop adds the offset again.
    Manual(1, 1).SetRelative().SetLoops(3, LoopType::Incremental);
    Step(3);
    EXPECT_FLOAT_EQ(host->value, 8.0f);

    // Setting relative after the start still applies.
    host->value = 1;
    Tween late = Manual(2, 1);
    Step(0.5f);
    // The end changes from 2 to 1 + 2 = 3 while the start stays at 1, so at 0.75 s the value is 1
    // + 2 * 0.75 = 2.5.
    late.SetRelative();
    Step(0.25f);
    EXPECT_FLOAT_EQ(host->value, 2.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(host->value, 3.0f);
}

TEST_F(TweenTest, FromSwapsTheEndsAndAppliesTheStartAtOnce) {
    host->value = 4;
    // From makes 0 the start and the current 4 the end. The value jumps to 0 in the call itself,
    // before any step.
    Tween t = Manual(0, 1).From();
    EXPECT_FLOAT_EQ(host->value, 0.0f);
    Step(0.25f);
    EXPECT_NEAR(host->value, 1, 1e-5);
    Step(1);
    EXPECT_FLOAT_EQ(host->value, 4.0f);
    EXPECT_FALSE(t.IsActive());

    host->value = 4;
    // The offset is applied to the current value first, and the result then becomes the start.
    Manual(-2, 1).SetRelative().From();  // from 4 - 2
    EXPECT_FLOAT_EQ(host->value, 2.0f);
}

TEST_F(TweenTest, KillSemantics) {
    struct Case {
        const char* name;
        bool complete;
        float value;
        std::vector<std::string> calls;
    };
    // A plain kill leaves the value where it was, at 5. A completing kill first moves it to 10 and
    // runs the completion callbacks, then the kill callbacks.
    for (const Case& c : {Case{"kill", false, 5, {"kill"}}, Case{"kill completing", true, 10, {"complete", "kill"}}}) {
        host->value = 0;
        std::vector<std::string> calls;
        Tween t = Manual(10, 1).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
            calls.push_back("kill");
        });
        Step(0.5f);
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsActive()) << c.name;
        EXPECT_FLOAT_EQ(host->value, c.value) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        t.Kill(c.complete);  // again: nothing
        EXPECT_EQ(calls, c.calls) << c.name;
    }
}

TEST_F(TweenTest, CompleteWithoutAutoKillKeepsTheTween) {
    int completions = 0;
    Tween t = Manual(10, 1).SetAutoKill(false).OnComplete([&] { ++completions; });
    t.Complete();
    EXPECT_FLOAT_EQ(host->value, 10.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    // Completing a tween that is already complete does nothing, so the counter stays at 1.
    t.Complete();
    EXPECT_EQ(completions, 1);
    // Completion callbacks run each time it completes again.
    t.Restart();
    Step(1);
    EXPECT_EQ(completions, 2);

    // An endless tween completes at the end of its current loop.
    host->value = 0;
    Tween endless = Manual(1, 1).SetLoops(-1, LoopType::Yoyo);
    // At 1.25 s the yoyo is on its way back, and the end of that pass is 0, not 1. Default
    // auto-kill then removes the tween.
    Step(1.25f);
    endless.Complete();
    EXPECT_FLOAT_EQ(host->value, 0.0f);
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, KillAllByTargetAndById) {
    auto& a = Make("A");
    auto& b = Make("B");
    float x = 0, y = 0, z = 0;
    // The values are locals, while the transform is passed as the target that IsTweening and Kill
    // look up. Two tweens share the id "fade" but have different targets, so killing by target and
    // by id can be told apart.
    To(a.transform(), [&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).SetId("fade");
    To(a.transform(), [&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
    To(b.transform(), [&] { return z; }, [&](float v) { z = v; }, 1.0f, 1.0f).SetId("fade");
    DelayedCall(1, [] {}).SetId("other");
    EXPECT_EQ(ActiveCount(), 4);
    EXPECT_TRUE(IsTweening(a.transform()));
    EXPECT_EQ(FindById("fade").size(), 2u);

    // Takes one of the two "fade" tweens with it, so KillById finds just the one on b. The delayed
    // call is the single tween left for KillAll.
    EXPECT_EQ(Kill(a.transform()), 2);
    EXPECT_FALSE(IsTweening(a.transform()));
    EXPECT_EQ(KillById("fade", true), 1);
    EXPECT_FLOAT_EQ(z, 1.0f);  // completed
    EXPECT_EQ(KillAll(), 1);
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(TweenTest, RealTimeTweensAndDelayedCallsIgnoreTheTimeScale) {
    float game = 0, real = 0;
    To(*host, game, 1.0f, 1.0f).SetEase(Ease::Linear);
    To(*host, real, 1.0f, 1.0f).SetEase(Ease::Linear).SetRealTime();
    int gameCalls = 0, realCalls = 0;
    DelayedCall(0.5f, [&] { ++gameCalls; });
    DelayedCall(0.5f, [&] { ++realCalls; }, true);
    // At scale 0 only the real-time tween and the real-time call advance, reaching 0.5 s in five
    // frames.
    Time::SetScale(0);
    Frames(5, 0.1);
    EXPECT_FLOAT_EQ(game, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-5);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);
    // Three frames at double speed give 0.6 s of game time, enough for the game call's 0.5 s
    // delay, and 0.3 s of real time on top of the earlier 0.5 s.
    Time::SetScale(2);
    Frames(3, 0.1);
    EXPECT_NEAR(game, 0.6f, 1e-5);
    EXPECT_NEAR(real, 0.8f, 1e-5);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenTest, DelayedCallFiresAfterItsDelayOnce) {
    int calls = 0;
    Tween d = DelayedCall(0.3f, [&] { ++calls; });
    EXPECT_FLOAT_EQ(d.Duration(), 0.3f);
    Frames(2, 0.1);
    EXPECT_EQ(calls, 0);
    Frames(1, 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d.IsActive());
    Frames(5, 0.1);
    EXPECT_EQ(calls, 1);

    // Killed before it fires: never runs, even with auto-kill off by default.
    SetAutoKill(false);
    Tween k = DelayedCall(0.1f, [&] { ++calls; });
    k.Kill();
    Frames(3, 0.1);
    EXPECT_EQ(calls, 1);
    // Auto-kill is still off by default here, yet a delayed call that has fired must be gone.
    Tween z = DelayedCall(0, [&] { ++calls; });
    Frames(1, 0.1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(z.IsActive());
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenSilently) {
    auto& obj = Make("Mover");
    Transform& tr = obj.transform();
    bool called = false;
    float x = 0;
    Tween t = To(tr, [&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
                  .OnUpdate([&] { called = true; })
                  .OnComplete([&] { called = true; })
                  .OnKill([&] { called = true; });
    Tween paused = To(tr, [&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
    paused.Pause();
    // The 0.2 s delay is shorter than the 0.3 s run below, so the call would fire if its target
    // were not checked.
    Tween call = DelayedCall(0.2f, [&] { called = true; }).SetTarget(obj);
    // A tween keeps the target it was made with.
    auto& other = Make("Other");
    Tween kept = To(tr, [&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).SetTarget(other);
    DestroyNow(&obj);
    EXPECT_TRUE(t.IsActive());  // until its next update
    Frames(3, 0.1);
    // Paused tweens are dropped as well, although they do not advance. None of the callbacks run,
    // not even OnKill, since they might use the destroyed object.
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(paused.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_FALSE(kept.IsActive());
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TweenTest, CallbacksRunInOrder) {
    std::vector<std::string> calls;
    Tween t = Manual(1, 1).SetLoops(2);
    // The callbacks are attached out of order on purpose. They run by kind, update then complete
    // then kill, and two of the same kind run in the order they were added.
    t.OnComplete([&] { calls.push_back("complete 1"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnComplete([&] { calls.push_back("complete 2"); })
        .OnKill([&] { calls.push_back("kill"); });
    Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"update"}));  // a loop ended, not the tween
    Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "update", "complete 1", "complete 2", "kill"}));
}

TEST_F(TweenTest, UpdateCallbacksDetachOneByOne) {
    int a = 0, b = 0;
    Tween t = Manual(1, 10);
    CallbackId ida = t.AddUpdateCallback([&] { ++a; });
    CallbackId idb = t.AddUpdateCallback([&] { ++b; });
    Step(0.1f);
    EXPECT_TRUE(t.RemoveUpdateCallback(ida));
    // Removing the same id a second time reports false.
    EXPECT_FALSE(t.RemoveUpdateCallback(ida));
    Step(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // Detaching from inside the update itself takes effect from the next update.
    CallbackId self;
    // The id is known only once the call returns, so the lambda captures the variable by reference
    // and reads it later.
    self = t.AddUpdateCallback([&] {
        // The callback goes on running after it detached itself, so the line below still counts: a
        // goes from 1 to 2 and stays there on the next step.
        t.RemoveUpdateCallback(self);
        ++a;
    });
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_TRUE(t.RemoveUpdateCallback(idb));
    EXPECT_FALSE(Tween().RemoveUpdateCallback(idb));
}

TEST_F(TweenTest, OwnedCallbacksDieWithTheirOwner) {
    auto& owner = Make("Owner");
    int calls = 0;
    // Passing an owner ties that one callback to the owner's life. The tween belongs to the host
    // and goes on, so the total is 10 and not 11.
    Tween t = Manual(1, 1).OnComplete([&] { ++calls; }, &owner).OnComplete([&] { calls += 10; });
    DestroyNow(&owner);
    Frames(1);
    Step(1);
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ExceptionsInCallbacksAreLoggedAndTheRestRuns) {
    int after = 0;
    Tween t = Manual(1, 1)
                  .OnUpdate([] { throw std::runtime_error("update broke"); })
                  .OnComplete([] { throw std::runtime_error("complete broke"); })
                  .OnComplete([&] { ++after; });
    float y = 0;
    To([&] { return y; }, [&](float) -> void { throw std::runtime_error("setter broke"); }, 1.0f, 1.0f)
        .SetUpdate(UpdateType::Manual);
    // One step both updates and completes the tween, so each of its throwing callbacks is logged
    // exactly once. The second completion callback still runs after the first has thrown.
    Step(1);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Exception, "update broke"), 1);
    EXPECT_EQ(log.Count(LogLevel::Exception, "complete broke"), 1);
    EXPECT_GE(log.Count(LogLevel::Exception, "setter broke"), 1);
    // The tween with the throwing setter must not stay behind either.
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(TweenTest, UpdateTypesRunAtTheirPlaceInTheFrame) {
    auto* probe = Make("Probe").Add<FrameProbe>();
    probe->host = host;
    To(*host, host->value, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Late);
    // In the second frame both callbacks read 0.1, the late write of the first frame, while the
    // value ends that frame at 0.2.
    Frames(2, 0.1);
    // OnFrame sees last frame's late write; OnLateFrame runs before this frame's.
    ASSERT_EQ(probe->onFrame.size(), 2u);
    EXPECT_FLOAT_EQ(probe->onFrame[1], 0.1f);
    EXPECT_FLOAT_EQ(probe->onLate[1], 0.1f);
    EXPECT_NEAR(host->value, 0.2f, 1e-6);

    // Physics tweens advance by the step, once per step.
    float p = 0, stepSeen = 0;
    Tween phys = To(*host, p, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Physics);
    // Inside a physics update Time::Delta is the physics step and not the frame time.
    phys.OnUpdate([&] { stepSeen = Time::Delta(); });
    Time::SetPhysicsStep(0.05f);
    Frames(1, 0.1);  // two steps
    EXPECT_NEAR(p, 0.1f, 1e-6);
    EXPECT_FLOAT_EQ(stepSeen, 0.05f);
    Time::SetScale(2);
    // At double scale the 0.1 s frame holds 0.2 s of game time, or four steps of 0.05, which lifts
    // the value from 0.1 to 0.3.
    Frames(1, 0.1);  // four steps
    EXPECT_NEAR(p, 0.3f, 1e-6);

    // Manual tweens move only when told.
    float m = 0;
    To(*host, m, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    Frames(5, 0.1);
    EXPECT_FLOAT_EQ(m, 0.0f);
    UpdateManual(0.25f);
    EXPECT_FLOAT_EQ(m, 0.25f);
}

TEST_F(TweenTest, TweensOfOneTypeAdvanceInCreationOrder) {
    std::vector<std::string> writes;
    // Makes tweens that log their name and write the same host value, so both the order and the
    // last writer can be seen. The name is captured by value because the parameter is gone once
    // the lambda returns.
    auto writer = [&](const char* name, float end) {
        return To([] { return 0.0f; },
                  [&, name](float v) {
                      writes.push_back(name);
                      host->value = v;
                  },
                  end, 1.0f)
            .SetEase(Ease::Linear);
    };
    Tween a = writer("a", 100);
    writer("b", 5).SetUpdate(UpdateType::Late);
    writer("c", -5).SetUpdate(UpdateType::Late);
    writer("d", 7);
    // Moving the oldest tween into the late list puts it first there, by creation.
    a.SetUpdate(UpdateType::Late);
    Frames(1, 0.25);
    // d is the one tween left in the normal pass, so it writes first. The late pass then runs a, b
    // and c, and c leaves -5 * 0.25 = -1.25.
    EXPECT_EQ(writes, (std::vector<std::string>{"d", "a", "b", "c"}));
    EXPECT_FLOAT_EQ(host->value, -1.25f);  // the newest late tween wrote last
    writes.clear();
    // Moving back also sorts by creation, so a comes before d again.
    a.SetUpdate(UpdateType::Frame);
    Frames(1, 0.25);
    EXPECT_EQ(writes, (std::vector<std::string>{"a", "d", "b", "c"}));
}

TEST_F(TweenTest, ManyKillsKeepHandlesValuesAndOrder) {
    // Enough dead tweens that the pool compacts its lists; the survivors must not notice.
    std::vector<float> values(300, 0.0f);
    std::vector<Tween> tweens;
    std::vector<int> order;
    for (int i = 0; i < 300; ++i) {
        // Every third tween goes through a setter that records its index; the rest write their
        // element directly. The vector has its full size from the start, because the tweens refer
        // to its elements.
        if (i % 3 == 0) {
            tweens.push_back(To([&values, i] { return values[size_t(i)]; },
                                [&values, &order, i](float v) {
                                    values[size_t(i)] = v;
                                    order.push_back(i);
                                },
                                float(i), 1.0f)
                                 .SetEase(Ease::Linear));
        } else {
            tweens.push_back(To(*host, values[size_t(i)], float(i), 1.0f).SetEase(Ease::Linear));
        }
    }
    Frames(2, 0.1);
    for (int i = 0; i < 300; ++i)
        if (i % 2 == 1) tweens[size_t(i)].Kill();
    Tween late = To(*host, host->value, 1.0f, 1.0f).SetEase(Ease::Linear);
    // Drops the writes from before the kills, so the first entries belong to a single frame of the
    // survivors.
    order.clear();
    Frames(3, 0.1);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(tweens[size_t(i)].IsActive(), i % 2 == 0) << i;
        // Survivors have run five frames and reach half their end; the killed ones stopped after
        // two, at a fifth.
        float expected = i % 2 == 0 ? float(i) * 0.5f : float(i) * 0.2f;
        EXPECT_NEAR(values[size_t(i)], expected, 1e-4) << i;
    }
    EXPECT_NEAR(host->value, 0.3f, 1e-5);
    EXPECT_NEAR(late.Elapsed(), 0.3f, 1e-5);
    ASSERT_FALSE(order.empty());
    // The recording survivors are the multiples of 6 below 300, which makes 50 writes per frame.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.begin() + 50));  // one frame's writes, by creation
    // 150 of the 300 survive, plus the late one.
    EXPECT_EQ(ActiveCount(), 151);
}

TEST_F(TweenTest, TasksAwaitCompletionOrKill) {
    std::vector<std::string> got;
    Tween a = To(*host, host->value, 1.0f, 0.3f);
    Tween b = To(*host, host->other, 1.0f, 10.0f);
    Task ta = Task::Run([&]() -> Task {
        co_await a.Finished();
        // The time is rounded to tenths because summed frame times are not exact.
        got.push_back("a " + std::to_string(int(std::lround(Time::Now() * 10))));
    });
    Task tb = Task::Run([&]() -> Task {
        co_await b.Finished();
        got.push_back("b");
    });
    Frames(3, 0.1);
    EXPECT_TRUE(got.empty());
    Frames(1, 0.1);  // tasks check before this frame's tweens: a ended in frame 3
    EXPECT_EQ(got, (std::vector<std::string>{"a 4"}));
    // A kill releases a waiting task just as completion does, again in the next frame.
    b.Kill();
    Frames(1, 0.1);
    EXPECT_EQ(got, (std::vector<std::string>{"a 4", "b"}));
    EXPECT_TRUE(ta.IsDone());
    EXPECT_TRUE(tb.IsDone());
}

TEST_F(TweenTest, CallbacksMayKillMakeAndRestartTweens) {
    // Killing itself from its own update.
    Tween self;
    // The lambda refers to the variable, which is assigned before the first step runs the
    // callback. The value has already been written when the kill happens, so it stays at 0.5.
    self = Manual(1, 1).OnUpdate([&] { self.Kill(); });
    Step(0.5f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_NEAR(host->value, 0.5f, 1e-6);

    // A tween made in a completion starts on the next update, not in the one that made it.
    float next = 0;
    Tween made;
    Manual(1, 1).OnComplete([&] {
        made = To(*host, next, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    });
    Step(1);
    ASSERT_TRUE(made.IsActive());
    EXPECT_FLOAT_EQ(next, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(next, 0.5f);

    // Restarting in its completion loops by hand; KillAll from a callback ends everything.
    int rounds = 0;
    Tween loop;
    loop = Manual(1, 1).OnComplete([&] {
        // Restarting inside the completion saves the tween from its auto-kill. Steps one and two
        // restart it, step three reaches KillAll, and the last two find nothing to update.
        if (++rounds < 3) loop.Restart();
        else KillAll();
    });
    Step(1, 5);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(TweenTest, HandlesOfDeadTweensStayDeadWhenTheirSlotIsReused) {
    int calls = 0;
    // Gives the tween unusual settings throughout, so that anything left in the slot would show up
    // in the next one.
    Tween old = Manual(1, 1)
                    .SetLoops(3, LoopType::Yoyo)
                    .SetDelay(2)
                    .SetId("old")
                    .SetEase(Ease::OutBack, 5, 0)
                    .OnComplete([&] { ++calls; })
                    .OnUpdate([&] { ++calls; });
    old.Kill();
    Tween fresh = Manual(2, 1);
    EXPECT_EQ(fresh.index(), old.index());
    EXPECT_FALSE(old.IsActive());
    // The old handle shares its index with the live tween, but calls through it must not reach
    // that tween.
    old.Complete();
    old.SetLoops(5);
    EXPECT_TRUE(fresh.IsActive());
    // Nothing of the old tween leaks into the reused slot.
    EXPECT_EQ(fresh.Loops(), 1);
    EXPECT_FLOAT_EQ(fresh.Delay(), 0.0f);
    EXPECT_EQ(fresh.id(), "");
    host->value = 0;
    fresh.SetEase(Ease::OutBack);
    UpdateManual(0.5f);
    // With no extra arguments the ease must match EvaluateEase with NAN parameters, not the 5 and
    // 0 given to the old tween. The factor 2 is the end value.
    EXPECT_NEAR(host->value, 2 * EvaluateEase(Ease::OutBack, 0.5f, NAN, NAN), 1e-5);
    UpdateManual(0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(fresh.IsActive());
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill();  // harmless
}

TEST_F(TweenTest, AutoPlayOffLeavesNewTweensWaitingForPlay) {
    SetAutoPlay(false);
    Tween t = To(*host, host->value, 1.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_FALSE(t.IsPlaying());
    Frames(3, 0.1);
    EXPECT_FLOAT_EQ(host->value, 0.0f);
    t.Play();  // between frames: the next frame's update counts the time since
    Frames(3, 0.1);
    EXPECT_NEAR(host->value, 0.3f, 1e-6);

    SetDefaultEase(Ease::InQuad);
    // Auto-play is still off, so the tween needs its own Play. InQuad at half time gives 0.5 * 0.5
    // = 0.25.
    To(*host, host->other, 1.0f, 1.0f).SetUpdate(UpdateType::Manual).Play();
    UpdateManual(0.5f);
    EXPECT_FLOAT_EQ(host->other, 0.25f);
}

TEST_F(TweenTest, ZeroDurationTweensEndOnTheirFirstUpdate) {
    Tween t = To(*host, host->value, 7.0f, 0.0f);
    // Creating the tween does not write the end, even with nothing to wait for; the first update
    // does.
    EXPECT_FLOAT_EQ(host->value, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(host->value, 7.0f);
    EXPECT_FALSE(t.IsActive());
    Tween bad = To(*host, host->other, 3.0f, -1.0f);  // refused durations count as zero
    Frames(1);
    EXPECT_FLOAT_EQ(host->other, 3.0f);
    EXPECT_FALSE(bad.IsActive());
}

TEST(TweenDefaultsTest, ContentDefaultsApplyToNewApplications) {
    // The asset has to exist before the Application is built, which is why the test makes its own
    // and does not use the fixture.
    auto& d = Assets::Add<TweenDefaults>("TweenDefaults");
    d.defaultEase = Ease::InCubic;
    d.autoKill = false;
    {
        Application app;
        float v = 0;
        auto& obj = app.ActiveScene().Create("X");
        Tween t = To(obj, v, 1.0f, 1.0f).SetUpdate(UpdateType::Manual);
        EXPECT_EQ(DefaultEase(), Ease::InCubic);
        UpdateManual(0.5f);
        // InCubic at half time is 0.5 cubed, 0.125.
        EXPECT_FLOAT_EQ(v, 0.125f);
        UpdateManual(0.5f);
        EXPECT_TRUE(t.IsActive());
        EXPECT_TRUE(t.IsComplete());
    }
    // Unloading happens after the first Application is gone, so the second one finds no asset and
    // falls back to the built-in defaults.
    Assets::UnloadAll();
    {
        Application app;
        EXPECT_EQ(DefaultEase(), Ease::OutQuad);
        EXPECT_TRUE(AutoPlay());
        EXPECT_TRUE(AutoKill());
    }
}

TEST(TweenModuleTest, EveryApplicationStartsWithoutTweens) {
    // Declared outside the block so that the handle outlives the Application its tween belonged
    // to.
    Tween kept;
    {
        Application app;
        auto& obj = app.ActiveScene().Create("X");
        kept = DelayedCall(5, [] {}).SetTarget(obj);
        EXPECT_TRUE(kept.IsActive());
    }
    Application app;
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(ActiveCount(), 0);
    Tween fresh = DelayedCall(5, [] {});
    // A handle from an earlier Application must not compare equal to a new one, or it would seem
    // to control a tween it never made.
    EXPECT_NE(fresh, kept);
}

}  // namespace
