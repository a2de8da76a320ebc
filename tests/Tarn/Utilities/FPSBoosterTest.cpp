/*
 * Runs the booster in the engine fixture along its two paths. The first frame sets the frame-rate
 * target from the component and turns the log off; Apply writes the physics step, the shadow mode
 * of lights and the enabled state of post-processing layers. Apply is reached by name through Call
 * and directly. The tests change the component's fields between calls, so Apply has to read them
 * afresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/PostProcessLayer.h"
#include "Support/EngineFixture.h"
#include "Tarn/Utilities/FPSBooster.h"

using namespace Engine;
using Tarn::Utilities::FPSBooster;

namespace {

// The log switch and the frame-rate target are process-wide: every test puts them back.
class FPSBoosterTest : public TestSupport::EngineTest {
protected:
    // The destructor also runs when an ASSERT has ended the test early, so a log left off cannot
    // silence the tests that follow.
    ~FPSBoosterTest() override {
        Log::SetEnabled(true);
        Application::SetTargetFps(-1);
    }
    FPSBooster& Booster() { return *Make("Booster").Add<FPSBooster>(); }
};

TEST_F(FPSBoosterTest, TheFirstFrameSetsTheFrameRateAndSwitchesTheLogOff) {
    FPSBooster& booster = Booster();
    EXPECT_EQ(booster._desiredFPS, 60);
    Log::Info("before");
    Frames(1);
    EXPECT_EQ(Application::TargetFps(), 60);
    EXPECT_FALSE(Log::IsEnabled());
    // Drops the "before" entry, written while the log was still on, so the empty list below speaks
    // only for what came after the switch.
    log.Clear();
    Log::Info("after");
    Log::Error("after");
    Frames(2);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FPSBoosterTest, ApplySetsTheStepTheShadowsAndEveryPostProcessingLayer) {
    auto* sun = Make("Sun").Add<Light>();
    auto* lamp = Make("Lamp").Add<Light>();
    lamp->shadows = LightShadows::Soft;
    auto* sceneLayer = Make("MainCamera").Add<PostProcessLayer>();
    // This layer sits on an inactive object and the next one in the template store, so a search
    // over active scene objects alone would miss both.
    auto* inactiveLayer = Make("FxCamera", nullptr, false).Add<PostProcessLayer>();
    auto* templateLayer = Templates::Store().Create("CameraRig").Add<PostProcessLayer>();
    FPSBooster& booster = Booster();
    EXPECT_FLOAT_EQ(booster._physFPS, 33);

    // Authored defaults: shadows and post-processing off.
    booster.sceneObject().Call("Apply");
    EXPECT_FLOAT_EQ(Time::PhysicsStep(), 1 / 33.0f);
    EXPECT_EQ(sun->shadows, LightShadows::None);
    EXPECT_EQ(lamp->shadows, LightShadows::None);
    for (PostProcessLayer* layer : {sceneLayer, inactiveLayer, templateLayer}) EXPECT_FALSE(layer->enabled());

    // The second call has to reverse the first. The lamp ends at Hard, not at the Soft it began
    // with: its earlier mode is not brought back. The step is 1 / 50 = 0.02.
    booster._shadows = true;
    booster._pp = true;
    booster._physFPS = 50;
    booster.sceneObject().Call("Apply");
    EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.02f);
    EXPECT_EQ(sun->shadows, LightShadows::Hard);
    EXPECT_EQ(lamp->shadows, LightShadows::Hard);
    for (PostProcessLayer* layer : {sceneLayer, inactiveLayer, templateLayer}) EXPECT_TRUE(layer->enabled());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(FPSBoosterTest, ApplyRefusesAPhysicsRateThatGivesNoStepAndDoesTheRest) {
    auto* sun = Make("Sun").Add<Light>();
    FPSBooster& booster = Booster();
    booster._shadows = true;
    // No usable step comes from 1 / rate here: 0 gives infinity, -33 a negative step, NaN stays
    // NaN and infinity gives 0.
    for (float rate : {0.0f, -33.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(rate);
        // Step and shadows are set back each round, so an unchanged 0.025 shows the refusal and
        // Hard can only come from this round's call.
        Time::SetPhysicsStep(0.025f);
        sun->shadows = LightShadows::None;
        log.Clear();
        booster._physFPS = rate;
        booster.Apply();
        EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.025f);
        EXPECT_EQ(log.Count(LogLevel::Error, "_physFPS"), 1);
        EXPECT_EQ(sun->shadows, LightShadows::Hard);
    }
}

}  // namespace
