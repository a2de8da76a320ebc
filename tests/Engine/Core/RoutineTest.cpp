/*
 * Tests the two kinds of coroutine in the engine: routines, which belong to a component and end
 * with it, and tasks, which stand alone and keep an error until someone awaits them. Host records
 * a stamp or a ping at points in its code, and the tests advance time by whole frames and then
 * read what was recorded. Starting a routine runs it up to its first wait, so some stamps exist
 * before any frame.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Register.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

class Host : public Component {
public:
    std::vector<float> stamps;
    int pings = 0;
    void Ping() { ++pings; }
    // Schedule looks methods up by text, so Ping has to be listed under that name.
    static void Reflect(TypeBuilder<Host>& t) { t.Method("Ping", &Host::Ping); }

    Routine WaitGame(float s) {
        co_await Wait(s);
        stamps.push_back(Time::Now());
    }
    Routine WaitRealTime(float s) {
        co_await WaitReal(s);
        stamps.push_back(Time::RealNow());
    }
    Routine Forever() {
        while (true) {
            co_await NextFrame();
            stamps.push_back(Time::Now());
        }
    }
    Routine Inner() {
        co_await NextFrame();
        stamps.push_back(1);
        throw std::runtime_error("inner failed");
    }
    Routine Outer() {
        stamps.push_back(0);
        co_await Inner();
        stamps.push_back(2);  // never reached
    }
    Routine Nested() {
        co_await Leaf();
        stamps.push_back(20);
    }
    Routine Leaf() {
        co_await Wait(0.1f);
        stamps.push_back(10);
    }
};

}  // namespace
ENGINE_REGISTER(Host, Component)
namespace {

class RoutineTest : public TestSupport::EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override { host = Make("Host").Add<Host>(); }
};

TEST_F(RoutineTest, WaitCountsGameTimeUnderTimeScale) {
    struct Case {
        float scale;
        int framesBefore;  // frames of 0.1 s real time that must not be enough
    };
    for (Case c : {Case{1.0f, 4}, Case{0.5f, 9}}) {
        host->stamps.clear();
        Time::SetScale(c.scale);
        host->StartRoutine(host->WaitGame(0.5f));
        // At scale 0.5 a frame of 0.1 adds 0.05 of game time: nine reach 0.45, and the tenth
        // reaches 0.5 and resumes the wait.
        Frames(c.framesBefore, 0.1);
        EXPECT_TRUE(host->stamps.empty()) << "scale " << c.scale;
        Frames(1, 0.1);
        ASSERT_EQ(host->stamps.size(), 1u) << "scale " << c.scale;
    }
}

TEST_F(RoutineTest, ZeroTimeScaleFreezesGameWaitsButNotRealOnes) {
    Time::SetScale(0);
    host->StartRoutine(host->WaitGame(0.2f));
    host->StartRoutine(host->WaitRealTime(0.2f));
    Frames(10, 0.05);
    ASSERT_EQ(host->stamps.size(), 1u);
    // The fourth frame brings real time to 0.2, while the game clock hasn't moved.
    EXPECT_NEAR(host->stamps[0], 0.2f, 1e-5f);
    EXPECT_EQ(Time::Now(), 0.0f);
}

TEST_F(RoutineTest, WaitOfZeroResumesNextFrameNeverTheSameOne) {
    host->StartRoutine(host->WaitGame(0));
    EXPECT_TRUE(host->stamps.empty());
    Frames(1);
    EXPECT_EQ(host->stamps.size(), 1u);
}

TEST_F(RoutineTest, RoutinesStopWhenTheObjectIsDeactivatedButNotWhenTheComponentIsDisabled) {
    auto h = host->StartRoutine(host->Forever());
    Frames(2);
    EXPECT_EQ(host->stamps.size(), 2u);
    host->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(host->stamps.size(), 3u);
    EXPECT_TRUE(h.IsRunning());
    host->sceneObject().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    // Deactivating ended the routine for good; switching the object on again doesn't resume it, so
    // the count stays at 3.
    host->sceneObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(host->stamps.size(), 3u);
}

TEST_F(RoutineTest, StopRoutineAndDestroyEndRoutines) {
    auto a = host->StartRoutine(host->Forever());
    auto b = host->StartRoutine(host->Forever());
    host->StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    DestroyNow(host);
    EXPECT_FALSE(b.IsRunning());
    Frames(2);
}

TEST_F(RoutineTest, NestedRoutinesRunInOrderAndPassErrorsUp) {
    host->StartRoutine(host->Nested());
    Frames(10, 0.05);
    EXPECT_EQ(host->stamps, (std::vector<float>{10, 20}));

    host->stamps.clear();
    auto h = host->StartRoutine(host->Outer());
    Frames(3);
    // 0 is recorded inside StartRoutine and 1 a frame later. The error then ends Inner and Outer
    // together and is logged once, not once per level.
    EXPECT_EQ(host->stamps, (std::vector<float>{0, 1}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log.Count(LogLevel::Exception, "inner failed"), 1);
}

TEST_F(RoutineTest, WaitForChecksEachFrameFromTheNextOne) {
    bool flag = true;
    int resumed = 0;
    struct Local {
        static Routine Go(bool& f, int& r) {
            co_await WaitFor([&f] { return f; });
            ++r;
        }
    };
    // The flag is already true, but the condition isn't acted on until a later frame, and by then
    // it is false.
    host->StartRoutine(Local::Go(flag, resumed));
    EXPECT_EQ(resumed, 0);
    flag = false;
    Frames(3);
    EXPECT_EQ(resumed, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithALog) {
    host->sceneObject().SetActive(false);
    auto h = host->StartRoutine(host->Forever());
    EXPECT_FALSE(h);
    EXPECT_EQ(log.Count(LogLevel::Error, "inactive"), 1);
}

TEST_F(RoutineTest, ScheduledCallsRunByNameInGameTime) {
    host->Schedule("Ping", 0.25f);
    EXPECT_TRUE(host->IsScheduled("Ping"));
    Frames(2, 0.1);
    EXPECT_EQ(host->pings, 0);
    Frames(1, 0.1);
    EXPECT_EQ(host->pings, 1);
    EXPECT_FALSE(host->IsScheduled("Ping"));

    host->ScheduleRepeating("Ping", 0.1f, 0.2f);
    Frames(6, 0.1);  // at 0.4, 0.6, 0.8 of this stretch... 0.1, 0.3, 0.5
    // The calls fall at 0.1, 0.3 and 0.5 of these 0.6 seconds, three on top of the one before.
    EXPECT_EQ(host->pings, 4);
    host->CancelScheduled("Ping");
    Frames(5, 0.1);
    EXPECT_EQ(host->pings, 4);

    host->Schedule("Nope", 0.1f);
    // The unknown name is reported by the Schedule call itself, before any frame runs.
    EXPECT_EQ(log.Count(LogLevel::Error, "Nope"), 1);
}

TEST_F(RoutineTest, ScheduledCallsDieWithTheirComponent) {
    host->Schedule("Ping", 0.1f);
    DestroyNow(host);
    Frames(10, 0.1);
    EXPECT_TRUE(log.Entries().empty());
}

// ---- tasks ----

Task WaitThenMark(float s, bool real, std::vector<float>& out) {
    co_await Delay(s, real);
    out.push_back(real ? Time::RealNow() : Time::Now());
}

Task Fails() {
    co_await Yield();
    throw std::runtime_error("task went wrong");
}

Task Chain(std::vector<float>& out) {
    co_await WaitThenMark(0.1f, false, out);
    out.push_back(-1);
    try {
        co_await Fails();
    } catch (const std::exception&) {
        out.push_back(-2);
    }
}

TEST_F(RoutineTest, TaskDelaysFollowTheirClock) {
    std::vector<float> out;
    Time::SetScale(0.5f);
    WaitThenMark(0.2f, false, out);
    WaitThenMark(0.2f, true, out);
    Frames(2, 0.1);
    // At half speed two frames give 0.2 of real time but only 0.1 of game time, so the task
    // started second finishes first.
    ASSERT_EQ(out.size(), 1u);  // the real-time one
    EXPECT_NEAR(out[0], 0.2f, 1e-5f);
    Frames(2, 0.1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NEAR(out[1], 0.2f, 1e-5f);
}

TEST_F(RoutineTest, TasksAwaitTasksAndUnobservedErrorsAreLogged) {
    std::vector<float> out;
    Chain(out);
    Frames(10, 0.05);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1], -1);
    EXPECT_EQ(out[2], -2);
    // Chain caught the error at its co_await, which counts as observing it.
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);

    Fails();
    Frames(2);
    EXPECT_EQ(log.Count(LogLevel::Exception, "Unobserved task error"), 1);
}

Task FailsAtOnce() {
    throw std::runtime_error("failed before suspending");
    // Unreachable, but its presence makes the function a coroutine. Without it the throw would
    // leave the call directly and no Task would hold the error.
    co_return;
}

Task AwaitsAFailureAtOnce(bool& caught) {
    try {
        co_await FailsAtOnce();
    } catch (const std::exception&) {
        caught = true;
    }
}

TEST_F(RoutineTest, AnErrorBeforeTheFirstSuspensionReachesTheAwaitingTask) {
    bool caught = false;
    AwaitsAFailureAtOnce(caught);
    EXPECT_TRUE(caught);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);

    // Nobody awaits it: reported once, when the task is let go.
    FailsAtOnce();
    EXPECT_EQ(log.Count(LogLevel::Exception, "Unobserved task error"), 1);
    {
        Task kept = FailsAtOnce();
        // The error waits in kept and isn't reported while the task is held; the end of this block
        // destroys it and brings the count to 2.
        EXPECT_EQ(log.Count(LogLevel::Exception, "Unobserved task error"), 1);
    }
    EXPECT_EQ(log.Count(LogLevel::Exception, "Unobserved task error"), 2);
}

TEST_F(RoutineTest, TaskRunKeepsTheCallableAlive) {
    int hits = 0;
    // The coroutine reads its captures through the lambda object, a temporary here, so Run has to
    // keep that object until the body resumes after Yield and finishes.
    Task::Run([&hits, copy = std::string("kept")]() -> Task {
        co_await Yield();
        if (copy == "kept") ++hits;
    });
    Frames(2);
    EXPECT_EQ(hits, 1);
}

}  // namespace
