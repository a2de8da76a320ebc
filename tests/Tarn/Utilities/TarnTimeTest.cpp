#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Content/Scenes.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Time.h"
#include "Support/ContentFixture.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/SceneLoader.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/Utilities/TarnTime.h"

using namespace Engine;
using Tarn::Utilities::TarnTime;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(TarnTimeConstants, AreThoseOfTheEffect) {
    EXPECT_FLOAT_EQ(TarnTime::FixedDeltaTimeFactor, 0.02f);
    EXPECT_FLOAT_EQ(TarnTime::SlowMoTimeScale, 0.2f);
    EXPECT_FLOAT_EQ(TarnTime::SlowMoDuration, 1.5f);
    EXPECT_FLOAT_EQ(TarnTime::SlowMoLerpDuration, 0.3f);
}

class TarnTimeTest : public TarnTests::TarnStorageTest {
protected:
    struct Sample {
        double real;
        float scale, step;
    };

    // Runs frames of 1/60 s, sampling the clock after each; every sample must have the step
    // follow the scale (while the scale is above 0).
    void Run(double seconds) {
        const int n = int(std::lround(seconds * 60));
        for (int i = 0; i < n; ++i) {
            app->Tick(1.0 / 60);
            Sample s{Time::RealNowPrecise(), Time::Scale(), Time::PhysicsStep()};
            if (s.scale > 0) {
                EXPECT_NEAR(s.step, s.scale * 0.02f, 1e-7f) << "at " << s.real << " s";
            }
            samples.push_back(s);
        }
    }
    void ExpectRestored() {
        EXPECT_FLOAT_EQ(TarnTime::TimeScale(), 1);
        EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.02f);
        EXPECT_EQ(log.Count(LogLevel::Exception), 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    // Real time of the first and the last sample at the slow-motion scale.
    std::pair<double, double> SlowSpan() const {
        double first = -1, last = -1;
        for (const Sample& s : samples) {
            if (std::abs(s.scale - 0.2f) > 1e-6f) continue;
            if (first < 0) first = s.real;
            last = s.real;
        }
        return {first, last};
    }

    std::vector<Sample> samples;
};

TEST_F(TarnTimeTest, WritingTheScaleSetsTheStepOrRefusesTheValue) {
    struct Case {
        float value;
        bool refused;
        float scale, step;  // afterwards; the write starts from scale 1.5, step 0.03
    } cases[] = {
        {0.5f, false, 0.5f, 0.01f}, {1, false, 1, 0.02f},   {2, false, 2, 0.04f},
        {0, false, 0, 0.03f},       {-1, true, 1.5f, 0.03f}, {kNaN, true, 1.5f, 0.03f},
        {kInf, true, 1.5f, 0.03f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TarnTime::SetTimeScale(1.5f);
        ASSERT_FLOAT_EQ(Time::PhysicsStep(), 0.03f);
        if (c.refused) {
            EXPECT_THROW(TarnTime::SetTimeScale(c.value), ArgumentError);
        } else {
            EXPECT_NO_THROW(TarnTime::SetTimeScale(c.value));
        }
        EXPECT_FLOAT_EQ(TarnTime::TimeScale(), c.scale);
        EXPECT_FLOAT_EQ(Time::PhysicsStep(), c.step);
    }
}

TEST_F(TarnTimeTest, SlowMoRampsDownHoldsForRealSecondsAndComesBack) {
    TarnTime::SlowMo();
    // The call itself changes nothing: the tween applies its first value on the next update.
    EXPECT_FLOAT_EQ(TarnTime::TimeScale(), 1);
    Run(4);

    auto [first, last] = SlowSpan();
    ASSERT_GT(first, 0) << "the scale never reached 0.2";
    // The ramp runs on game time, which it slows itself: it takes longer than 0.3 s of real time.
    EXPECT_GT(first, 0.5);
    EXPECT_LT(first, 1.0);
    // Held for 1.5 s of real time, plus the frame in which the wait starts and the ramp's
    // first update at its start value.
    EXPECT_GE(last - first, 1.5 - 1e-6);
    EXPECT_LE(last - first, 1.5 + 2.5 / 60);
    float lowest = 1;
    for (const Sample& s : samples) lowest = std::min(lowest, s.scale);
    EXPECT_NEAR(lowest, 0.2f, 1e-6f);
    // Down, then up: never above 1 and monotone on each side of the hold.
    for (size_t i = 1; i < samples.size(); ++i) {
        EXPECT_LE(samples[i].scale, 1.0f + 1e-6f);
        if (samples[i].real <= first) {
            EXPECT_LE(samples[i].scale, samples[i - 1].scale + 1e-6f);
        }
        if (samples[i].real > last) {
            EXPECT_GE(samples[i].scale, samples[i - 1].scale - 1e-6f);
        }
    }
    ExpectRestored();
}

TEST_F(TarnTimeTest, TwoOverlappingEffectsBothEndAtOne) {
    TarnTime::SlowMo();
    Run(0.2);
    TarnTime::SlowMo();
    Run(1.0);
    EXPECT_NEAR(TarnTime::TimeScale(), 0.2f, 1e-6f);
    Run(4);
    ExpectRestored();
}

TEST_F(TarnTimeTest, AtScaleZeroTheFirstUpdateLiftsThePause) {
    TarnTime::SetTimeScale(0);
    TarnTime::SlowMo();
    Run(1.0 / 60);
    EXPECT_GT(TarnTime::TimeScale(), 0.9f);
    Run(4);
    ExpectRestored();
}

TEST_F(TarnTimeTest, AnErrorInsideIsAnUnobservedTaskErrorAndTheCallerGoesOn) {
    // Without an application the effect cannot make its tween.
    app.reset();
    EXPECT_NO_THROW(TarnTime::SlowMo());
    EXPECT_EQ(log.Count(LogLevel::Exception, "Unobserved task error"), 1);
    app = std::make_unique<Application>();
}

// A scene load kills every tween; the effect must not leave the game slowed down.
class TarnTimeSceneLoadTest : public TestSupport::WithContent<TarnTimeTest> {
protected:
    TarnTimeSceneLoadTest() {
        Content({{"Scenes/Arena.json", R"({"objects": [
            {"name": "Game", "components": [{"$type": "Tarn.Core.GameStateMachine"}, {"$type": "Tarn.Core.SceneLoader"}]},
            {"name": "Level", "components": [{"$type": "Tarn.Gameplay.Level", "_sceneNumber": 1}]}]})"},
                 {"build.json", R"({"scenes": ["Arena"]})"}});
        Scenes::Load("Arena");
        Run(2.0 / 60);
        samples.clear();
    }
    void Reload() {
        Tarn::Utilities::CommonGameplayFacade::_sceneLoader()->ReloadCurrentScene();
        Run(1.0 / 60);
    }
};

TEST_F(TarnTimeSceneLoadTest, DuringTheRampDownTheScaleJumpsToTheSlowValueAndTheEffectGoesOn) {
    TarnTime::SlowMo();
    Run(0.1);
    ASSERT_GT(TarnTime::TimeScale(), 0.3f);
    Reload();
    Run(1.0 / 60);
    EXPECT_NEAR(TarnTime::TimeScale(), 0.2f, 1e-6f);
    EXPECT_NEAR(Time::PhysicsStep(), 0.004f, 1e-7f);
    Run(1.2);
    EXPECT_NEAR(TarnTime::TimeScale(), 0.2f, 1e-6f) << "the hold of 1.5 s is still running";
    Run(3);
    ExpectRestored();
}

TEST_F(TarnTimeSceneLoadTest, DuringTheRampUpTheScaleGoesBackToOne) {
    TarnTime::SlowMo();
    Run(4);
    samples.clear();
    // The same effect again, stopped just after its hold ends.
    TarnTime::SlowMo();
    double holdEnd = 0;
    while (holdEnd == 0 && samples.size() < 600) {
        Run(1.0 / 60);
        auto [first, last] = SlowSpan();
        if (first > 0 && samples.back().scale > 0.2f + 1e-6f) holdEnd = last;
    }
    ASSERT_GT(holdEnd, 0);
    ASSERT_LT(TarnTime::TimeScale(), 0.9f);
    Reload();
    Run(1.0 / 60);
    ExpectRestored();
}

}  // namespace
