/*
 * Drives the camera shaker frame by frame and compares the noise gains of its virtual camera with
 * values worked out by hand. A shake waits for the profile's delay, then sets amplitude to the
 * intensity and lets it fall in proportion to the time left, while frequency stays where the start
 * put it. The later tests overlap shakes, use profiles without a fade time, and trigger shakes
 * through the win and lose states. Time scale is global, so the fixture restores it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Tarn/Cameras/CameraShaker.h"
#include "Tarn/Cameras/GameplayCameraShaker.h"
#include "Tarn/Cameras/ShakeProfile.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;
using Tarn::Cameras::CameraShaker;
using Tarn::Cameras::GameplayCameraShaker;
using Tarn::Cameras::ShakeProfile;

namespace {

constexpr double kDt = 1.0 / 32;  // exact in binary, so the table's times fall on frames

class CameraShakerTest : public TarnTests::TarnTest {
protected:
    // Runs also after a failed assertion, so a changed scale cannot leak into the next test.
    ~CameraShakerTest() override { Time::SetScale(1); }


    // The profile lives in the asset store under its name; tests hold a reference to it and do not
    // free it.
    ShakeProfile& Profile(const std::string& name, float frequency, float intensity, float time, float delay) {
        auto& p = Assets::Add<ShakeProfile>(name);
        p.frequency = frequency;
        p.intensity = intensity;
        p.time = time;
        p.delay = delay;
        return p;
    }
    // A virtual camera whose noise starts at values no profile uses, so "unchanged" shows.
    template <class Shaker = CameraShaker>
    Shaker& Rig(const std::string& name = "Rig") {
        // The member vcam moves to the newest rig, so the amplitude and frequency readers below
        // follow the rig made last.
        SceneObject& o = Make(name);
        vcam = o.Add<VirtualCamera>();
        vcam->noise().amplitudeGain = 0.25f;
        vcam->noise().frequencyGain = 0.75f;
        return *o.Add<Shaker>();
    }
    // Frames of kDt real seconds until `gameSeconds` of game time have passed at time scale `scale`.
    void RunGame(double gameSeconds, float scale = 1) { Frames(static_cast<int>(std::lround(gameSeconds / scale / kDt)), kDt); }
    float Amplitude() const { return vcam->noise().amplitudeGain; }
    float Frequency() const { return vcam->noise().frequencyGain; }

    // Null until Rig has run; Amplitude and Frequency dereference it without a check.
    VirtualCamera* vcam = nullptr;
};

TEST_F(CameraShakerTest, AProfileWaitsItsDelayThenFadesToExactlyZeroInGameTime) {
    // Marks table cells where the rig's starting value must still stand; no real gain in the table
    // is negative.
    constexpr float kUnchanged = -1;
    struct Row {
        double at;  // game seconds after Shake
        float amplitude;
        float frequency;
    };
    // Delay 0.5, fade 1, intensity 2: the start at 0.5 shows the full 2, at 1.0 half the fade is
    // left and gives 1, and from 1.5 on it stays 0.
    const Row rows[] = {{0.4, kUnchanged, kUnchanged}, {0.5, 2, 3}, {1.0, 1, 3}, {1.5, 0, 3}, {3.0, 0, 3}};
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        NewApplication();
        Time::SetScale(scale);
        ShakeProfile& profile = Profile("Shake", 3, 2, 1, 0.5f);
        CameraShaker& shaker = Rig();
        // Gives the component a frame to start before it is asked to shake.
        Frames(1, kDt);
        shaker.Shake(&profile);
        double done = 0;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.at);
            // Rows hold absolute times, so only the difference is run. At scale 1, 0.4 s rounds to
            // 13 frames and the next 0.1 s to 3: together 16 frames, exactly 0.5 s. At scale 0.5
            // it is 26 and 6 frames for the same game time.
            RunGame(row.at - done, scale);
            done = row.at;
            EXPECT_FLOAT_EQ(Amplitude(), row.amplitude == kUnchanged ? 0.25f : row.amplitude);
            EXPECT_FLOAT_EQ(Frequency(), row.frequency == kUnchanged ? 0.75f : row.frequency);
        }
        EXPECT_EQ(Amplitude(), 0.0f);  // exactly, not merely close
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CameraShakerTest, AnEmptyProfileOnlyLooksTheCameraUp) {
    CameraShaker& shaker = Rig();
    Frames(1, kDt);
    shaker.Shake(nullptr);
    // Shake resolves both references before it looks at the profile. They are the same object here
    // because the noise settings belong to the virtual camera.
    EXPECT_EQ(shaker._vcam.Get(), vcam);
    EXPECT_EQ(shaker._cameraNoise.Get(), vcam);
    EXPECT_FALSE(shaker.IsScheduled());
    RunGame(2);
    EXPECT_FLOAT_EQ(Amplitude(), 0.25f);
    EXPECT_FLOAT_EQ(Frequency(), 0.75f);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(CameraShakerTest, WithoutAVirtualCameraItLogsOnceAndDoesNothing) {
    ShakeProfile& profile = Profile("Shake", 3, 2, 1, 0);
    auto* shaker = Make("Bare").Add<CameraShaker>();
    Frames(1, kDt);
    shaker->Shake(&profile);
    // A repeated request on the same bare object must not report the missing camera again.
    shaker->Shake(&profile);
    RunGame(1);
    EXPECT_FALSE(shaker->IsScheduled());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Bare"), 1);
}

TEST_F(CameraShakerTest, ASecondShakeTakesOverTheRunningFadeAndRestartsAfterItsOwnDelay) {
    ShakeProfile& first = Profile("First", 3, 2, 1, 0.5f);
    ShakeProfile& second = Profile("Second", 5, 4, 2, 0.25f);
    CameraShaker& shaker = Rig();
    Frames(1, kDt);
    shaker.Shake(&first);
    RunGame(0.75);  // the first fade is halfway: 0.75 s left
    EXPECT_FLOAT_EQ(Amplitude(), 1.5f);
    // The first fade is still running here, and it is not stopped: its timer keeps counting while
    // intensity and fade time already come from the second profile.
    shaker.Shake(&second);
    Frames(1, kDt);
    // The same timer, the new intensity and time: 4 × (0.75 − dt) / 2; the frequency waits.
    EXPECT_FLOAT_EQ(Amplitude(), 4 * (0.75f - static_cast<float>(kDt)) / 2);
    EXPECT_FLOAT_EQ(Frequency(), 3);
    // Completes the 0.25 s delay counted from the second Shake. Its start resets the timer to the
    // full 2 s, so amplitude jumps up to 4 and the frequency changes at last.
    RunGame(0.25 - kDt);
    EXPECT_FLOAT_EQ(Amplitude(), 4);
    EXPECT_FLOAT_EQ(Frequency(), 5);
    RunGame(1);
    // One of the 2 s is left: 4 × 1 / 2.
    EXPECT_FLOAT_EQ(Amplitude(), 2);
    RunGame(1);
    EXPECT_EQ(Amplitude(), 0.0f);
}

TEST_F(CameraShakerTest, AnEarlierScheduledStartStillRunsWithTheLatestProfile) {
    ShakeProfile& first = Profile("First", 3, 2, 1, 0.5f);
    ShakeProfile& second = Profile("Second", 5, 4, 2, 1);
    CameraShaker& shaker = Rig();
    Frames(1, kDt);
    shaker.Shake(&first);
    RunGame(0.125);
    // Asked for at 0.125 s with a delay of 1 s, so its own start falls at 1.125 s. The start
    // scheduled for 0.5 s by the first Shake is not cancelled.
    shaker.Shake(&second);
    RunGame(0.375);  // the first Shake's start, playing the second profile
    EXPECT_FLOAT_EQ(Amplitude(), 4);
    EXPECT_FLOAT_EQ(Frequency(), 5);
    RunGame(0.5);
    // At 1.0 s the fade begun at 0.5 s has 1.5 of its 2 s left: 4 × 1.5 / 2. The start at 1.125 s
    // then lifts it back to 4.
    EXPECT_FLOAT_EQ(Amplitude(), 3);
    RunGame(0.125);  // the second Shake's own start
    EXPECT_FLOAT_EQ(Amplitude(), 4);
}

TEST_F(CameraShakerTest, AProfileWithoutFadeTimeEndsAtZeroAndNeverWritesNaN) {
    // The fade divides the time left by the profile's time, so zero and negative times are where
    // NaN or a wrong sign could come out.
    for (float time : {0.0f, -1.0f}) {
        for (bool duringFade : {false, true}) {
            SCOPED_TRACE(std::to_string(time) + (duringFade ? ", switched to during a fade" : ", on a still camera"));
            NewApplication();
            ShakeProfile& fading = Profile("Fading", 3, 2, 1, 0.5f);
            ShakeProfile& instant = Profile("Instant", 7, 5, time, 0.25f);
            CameraShaker& shaker = Rig();
            Frames(1, kDt);
            if (duringFade) {
                shaker.Shake(&fading);
                // Half a second of delay and half of the one-second fade leave 2 × 0.5, so the
                // timer is still running at the switch.
                RunGame(1);
                ASSERT_FLOAT_EQ(Amplitude(), 1);
            }
            shaker.Shake(&instant);
            float highest = 0;
            // 64 frames are 2 s, well past the 0.25 s delay, so the start and what follows it are
            // both covered.
            for (int frame = 0; frame < 64; ++frame) {
                Frames(1, kDt);
                // Checked before the maximum is taken, because std::max(highest, NaN) returns
                // highest and would hide the NaN.
                ASSERT_FALSE(std::isnan(Amplitude())) << "frame " << frame;
                // The running timer now meets a profile without fade time, and the amplitude must
                // drop to zero at once, before the new profile starts.
                if (duringFade && frame == 0) {
                    EXPECT_EQ(Amplitude(), 0.0f);
                }
                highest = std::max(highest, Amplitude());
            }
            EXPECT_FLOAT_EQ(highest, 5);  // it did start, for one frame
            EXPECT_EQ(Amplitude(), 0.0f);
            EXPECT_FLOAT_EQ(Frequency(), 7);
        }
    }
}

// Adds a state machine and one profile per outcome to the shaker fixture. The two profiles differ
// in intensity and frequency, so the gains tell which one was played.
class GameplayCameraShakerTest : public CameraShakerTest {
protected:
    GameplayCameraShaker& WinLoseRig() {
        // Comes before the rig, because a shaker that finds no machine makes its own and would not
        // hear the pushes made here.
        machine = Make("StateMachine").Add<Tarn::Core::GameStateMachine>();
        GameplayCameraShaker& shaker = Rig<GameplayCameraShaker>();
        shaker._winShake = &Profile("Win", 3, 2, 1, 0);
        shaker._loseShake = &Profile("Lose", 7, 5, 1, 0);
        return shaker;
    }
    Tarn::Core::GameStateMachine* machine = nullptr;
};

TEST_F(GameplayCameraShakerTest, AWinPlaysTheWinProfileAndALossTheLoseProfile) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "lose");
        NewApplication();
        WinLoseRig();
        Frames(1, kDt);
        // The outcome states are pushed on top of a running game, the order used throughout these
        // tests.
        machine->Push<Tarn::Core::RunningState>();
        if (win)
            machine->Push<Tarn::Core::WinState>();
        else
            machine->Push<Tarn::Core::LoseState>();
        // Both profiles have no delay, so one frame shows the full intensity, before any fade.
        Frames(1, kDt);
        EXPECT_FLOAT_EQ(Amplitude(), win ? 2 : 5);
        EXPECT_FLOAT_EQ(Frequency(), win ? 3 : 7);
        RunGame(1);
        EXPECT_EQ(Amplitude(), 0.0f);
    }
}

TEST_F(GameplayCameraShakerTest, EveryEnableSubscribesAgainAndADestroyedShakerIsSkipped) {
    GameplayCameraShaker& shaker = WinLoseRig();
    Frames(1, kDt);
    const size_t before = machine->SubscriberCount<Tarn::Core::WinState>();
    shaker.SetEnabled(false);
    shaker.SetEnabled(true);
    // Disabling does not take the old subscription away, so switching off and on leaves one more
    // than before.
    EXPECT_EQ(machine->SubscriberCount<Tarn::Core::WinState>(), before + 1);
    EXPECT_EQ(machine->SubscriberCount<Tarn::Core::LoseState>(), before + 1);

    // Its subscriptions outlast it in the machine; the win below must pass over them without
    // touching the camera or the log.
    DestroyNow(&shaker);
    Frames(1, kDt);
    log.Clear();
    machine->Push<Tarn::Core::RunningState>();
    machine->Push<Tarn::Core::WinState>();
    RunGame(1);
    EXPECT_FLOAT_EQ(Amplitude(), 0.25f);
    EXPECT_FLOAT_EQ(Frequency(), 0.75f);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(GameplayCameraShakerTest, WithoutAStateMachineItFindsOrMakesOne) {
    Rig<GameplayCameraShaker>();
    // No frame has run yet: adding the component is enough to create the machine and subscribe to
    // both outcomes.
    auto machines = Scene::FindAll<Tarn::Core::GameStateMachine>();
    ASSERT_EQ(machines.size(), 1u);
    EXPECT_EQ(machines.front()->SubscriberCount<Tarn::Core::WinState>(), 1u);
    EXPECT_EQ(machines.front()->SubscriberCount<Tarn::Core::LoseState>(), 1u);
}

}  // namespace
