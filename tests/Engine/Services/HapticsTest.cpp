/*
 * Checks vibration requests made through Services::Haptics() by reading back what LocalHaptics
 * recorded. A request passes through Vibrate, which tests the settings switch and the duration,
 * before it reaches Pulse in the installed implementation. The fixture supplies the application
 * and steps its frames, so both clocks stamped on a pulse can be predicted exactly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/Time.h"
#include "Engine/Services/LocalHaptics.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/ServicesSettings.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

class HapticsTest : public TestSupport::EngineTest {
protected:
    // The reference cast throws std::bad_cast once a test has installed another implementation, so
    // it suits tests that keep the default service.
    LocalHaptics& Local() { return dynamic_cast<LocalHaptics&>(Services::Haptics()); }
};

TEST_F(HapticsTest, PulsesAreRecordedWithBothClocksAndTheirValues) {
    Services::Haptics().Vibrate(40, 120);
    Time::SetScale(0.5f);
    Frames(30, 1.0 / 30);  // one real second, half a second of game time
    EXPECT_TRUE(Services::Haptics().Vibrate(15, 255));
    ASSERT_EQ(Local().Pulses().size(), 2u);
    EXPECT_EQ(Local().Pulses()[0], (HapticPulse{0.f, 0.f, 40, 120}));
    const HapticPulse& second = Local().Pulses()[1];
    EXPECT_NEAR(second.gameTime, 0.5f, 1e-4f);
    EXPECT_NEAR(second.realTime, 1.0f, 1e-4f);
    EXPECT_EQ(second.milliseconds, 15);
    EXPECT_EQ(second.amplitude, 255);
    EXPECT_EQ(Local().TotalCount(), 2u);
}

TEST_F(HapticsTest, TheSettingsSwitchAndEmptyDurationsGiveNoPulse) {
    auto settings = std::make_unique<ServicesSettings>();
    settings->vibrationEnabled = false;
    // SetSettings takes ownership, but the object itself stays at the same address, so this
    // reference can flip the switch later without installing new settings.
    ServicesSettings& live = *settings;
    Services::SetSettings(std::move(settings));
    EXPECT_FALSE(Services::Haptics().Vibrate(40, 120));
    live.vibrationEnabled = true;
    EXPECT_FALSE(Services::Haptics().Vibrate(0, 120));
    EXPECT_FALSE(Services::Haptics().Vibrate(-5, 120));
    // The duration alone decides here: one millisecond at amplitude 0 is still accepted and
    // recorded.
    EXPECT_TRUE(Services::Haptics().Vibrate(1, 0));
    ASSERT_EQ(Local().Pulses().size(), 1u);
    EXPECT_EQ(Local().Pulses()[0].milliseconds, 1);
}

TEST_F(HapticsTest, TheSwitchAppliesToAnyImplementation) {
    struct Counting final : HapticsService {
        int pulses = 0;
        void Pulse(int, int) override { ++pulses; }
    };
    auto counting = std::make_unique<Counting>();
    Counting& c = *counting;
    Services::SetHaptics(std::move(counting));
    auto settings = std::make_unique<ServicesSettings>();
    settings->vibrationEnabled = false;
    Services::SetSettings(std::move(settings));
    Services::Haptics().Vibrate(30, 30);
    EXPECT_EQ(c.pulses, 0);
}

TEST_F(HapticsTest, TheHistoryKeepsTheNewestPulses) {
    // The durations run from 1 to HistoryLength + 10, so the ten oldest are dropped and the front
    // holds 11. TotalCount still includes the dropped ones.
    for (int i = 1; i <= int(LocalHaptics::HistoryLength) + 10; ++i) Services::Haptics().Vibrate(i, 1);
    EXPECT_EQ(Local().Pulses().size(), LocalHaptics::HistoryLength);
    EXPECT_EQ(Local().Pulses().front().milliseconds, 11);
    EXPECT_EQ(Local().TotalCount(), LocalHaptics::HistoryLength + 10);
    Local().Clear();
    EXPECT_TRUE(Local().Pulses().empty());
}

}  // namespace
