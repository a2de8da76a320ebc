/*
 * Checks when a vibration request is let through and where its strength comes from. A request that
 * passes reaches the local haptics service as a pulse and moves on the time before which later
 * ones are dropped. That time is measured in game time and held statically, so the tests step the
 * clock with Frames and then count the recorded pulses.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Services/LocalHaptics.h"
#include "Engine/Services/Services.h"
#include "Support/TempDir.h"
#include "Tarn/Core/HapticSettings.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/Utilities/TarnHaptic.h"

using namespace Engine;
using Tarn::TarnHaptic;

namespace {

class TarnHapticTest : public TarnTests::TarnTest {
protected:
    TarnHapticTest() {
        // Each strength gets its own pair of numbers, so a mix-up between light, medium and heavy
        // would show.
        settings = &Assets::Add<Tarn::Utilities::HapticSettings>("HapticSettings");
        settings->lightDuration = 10;
        settings->lightAmplitude = 40;
        settings->mediumDuration = 25;
        settings->mediumAmplitude = 120;
        settings->heavyDuration = 60;
        settings->heavyAmplitude = 255;
        // The time of the next pulse outlives a test. One left over from a long run would drop the
        // first requests of a test whose clock starts again.
        TarnHaptic::ResetLastTime();
    }
    // Casting to a reference throws std::bad_cast if another haptics service is installed, where a
    // pointer cast would give null.
    const std::deque<HapticPulse>& Pulses() { return dynamic_cast<LocalHaptics&>(Services::Haptics()).Pulses(); }

    Tarn::Utilities::HapticSettings* settings = nullptr;
};

TEST_F(TarnHapticTest, RequestsCloserThanTheSpacingAreDropped) {
    Frames(1, 0.1);
    TarnHaptic::HapticMedium();
    Frames(1, 0.1);
    TarnHaptic::HapticMedium();  // 0.1 s later: dropped
    Frames(2, 0.1);
    TarnHaptic::HapticMedium();  // 0.3 s after the first: plays
    ASSERT_EQ(Pulses().size(), 2u);
    EXPECT_EQ(Pulses()[0].milliseconds, 25);
    EXPECT_EQ(Pulses()[0].amplitude, 120);
    EXPECT_NEAR(Pulses()[1].gameTime - Pulses()[0].gameTime, 0.3f, 1e-4f);
}

TEST_F(TarnHapticTest, StrengthsComeFromTheSettingsAtTheMomentOfTheCall) {
    TarnHaptic::HapticLight();
    Frames(1, 0.5);
    // Changed from 60 after the first pulse has played, so the 70 below shows that the durations
    // are not kept from an earlier call.
    settings->heavyDuration = 70;
    TarnHaptic::HapticHard();
    Frames(1, 0.5);
    // Takes its duration straight from the argument and not from the settings.
    TarnHaptic::Haptic(5, 6);
    ASSERT_EQ(Pulses().size(), 3u);
    EXPECT_EQ(Pulses()[0], (HapticPulse{0, 0, 10, 40}));
    EXPECT_EQ(Pulses()[1].milliseconds, 70);
    EXPECT_EQ(Pulses()[1].amplitude, 255);
    EXPECT_EQ(Pulses()[2].milliseconds, 5);
}

TEST_F(TarnHapticTest, WithTimeStoppedEveryLaterRequestIsDropped) {
    // At scale 0 game time stands still, so the time set by the first request is never reached:
    // the 60 frames of the loop add no pulse.
    Time::SetScale(0);
    Frames(1);
    TarnHaptic::HapticMedium();
    for (int i = 0; i < 10; ++i) {
        Frames(6, 0.1);
        TarnHaptic::HapticMedium();
    }
    EXPECT_EQ(Pulses().size(), 1u);
    Time::SetScale(1);
    // Game time moves again by 4 × 0.1 = 0.4 s, which is past the spacing.
    Frames(4, 0.1);
    TarnHaptic::HapticMedium();
    EXPECT_EQ(Pulses().size(), 2u);
}

TEST_F(TarnHapticTest, TheSpacingSurvivesSceneLoadsAndIsResetOncePerLaunch) {
    // A previous launch ended late in its game time.
    Frames(30, 0.25);
    // Game time is now about 30 × 0.25 = 7.5 s, so the next allowed time lies far beyond the first
    // frame of a new launch.
    TarnHaptic::HapticMedium();
    const float stale = TarnHaptic::TimeOfNextHaptic();
    EXPECT_GT(stale, 5);
    Assets::KeepForNextApplication();  // the next launch finds the same settings
    // Destroyed first, because a plain assignment would build the new application while the old
    // one is still alive.
    app.reset();
    app = std::make_unique<Application>();
    app->RequestSceneChange([] { return std::make_unique<Scene>("First", false); });
    app->Tick(1.0 / 60);
    // The first frame after the launch is never refused.
    TarnHaptic::HapticMedium();
    // One pulse and not two: the earlier one went with the previous application.
    EXPECT_EQ(Pulses().size(), 1u);

    // A later scene load leaves the spacing alone.
    const float next = TarnHaptic::TimeOfNextHaptic();
    app->RequestSceneChange([] { return std::make_unique<Scene>("Second", false); });
    app->Tick(1.0 / 60);
    EXPECT_EQ(TarnHaptic::TimeOfNextHaptic(), next);
    TarnHaptic::HapticMedium();
    // Only 1/60 s has passed since the last pulse, so the request is still dropped after the load.
    EXPECT_EQ(Pulses().size(), 1u);
}

TEST_F(TarnHapticTest, NoSettingsAssetMeansNoVibration) {
    TestSupport::TempDir empty;
    const std::string content = Assets::ContentFolder();
    Assets::UnloadAll();
    // Unloading alone would let the settings be found again in the content folder, so an empty one
    // stands in while the request is made.
    Assets::SetContentFolder(empty.str());
    TarnHaptic::HapticMedium();
    Assets::SetContentFolder(content);
    EXPECT_TRUE(Pulses().empty());
    // A request without settings does not use up the spacing: the time stays at its reset value.
    EXPECT_EQ(TarnHaptic::TimeOfNextHaptic(), 0);
}

}  // namespace
