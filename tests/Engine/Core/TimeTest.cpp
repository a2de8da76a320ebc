/*
 * Feeds frames of chosen length to the engine and checks how game time, real time and physics
 * steps follow from them. The Stepper component counts its physics callbacks and records the delta
 * seen in each, which ties the step count to the scaled time that has passed. The random number
 * test at the end runs without the engine fixture and checks seeding and bounds.
 */
#include <gtest/gtest.h>

#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

class Stepper : public Component {
public:
    int steps = 0;
    std::vector<float> deltas;
    void OnPhysicsStep() override {
        ++steps;
        // Inside a physics step Delta reads the step length and not the frame length.
        deltas.push_back(Time::Delta());
    }
};

using TimeTest = TestSupport::EngineTest;

TEST_F(TimeTest, PhysicsStepsFollowScaledTimeAndDeltaReadsTheStep) {
    auto* s = Make("S").Add<Stepper>();
    Frames(1, 0.0);  // first frame: OnFirstFrame, registration
    struct Case {
        float scale;
        double frame;
        int frames;
        int expected;
    };
    // Expected steps are frames * frame length * scale / 0.02. For example, 50 * 0.02 * 0.5 / 0.02
    // = 25. In the last case a frame is shorter than a step, so some frames run none.
    for (Case c : {Case{1, 0.02, 50, 50}, Case{0.5f, 0.02, 50, 25}, Case{0, 0.02, 50, 0}, Case{1, 1.0 / 60, 60, 50}}) {
        s->steps = 0;
        s->deltas.clear();
        Time::SetScale(c.scale);
        Frames(c.frames, c.frame);
        EXPECT_EQ(s->steps, c.expected) << "scale " << c.scale;
        for (float d : s->deltas) EXPECT_FLOAT_EQ(d, 0.02f);
    }
    EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.02f);  // the scale never rewrites the step
}

TEST_F(TimeTest, OneSixtiethFramesWithAOneSixtiethStepRunExactlyOneStepEach) {
    auto* s = Make("S").Add<Stepper>();
    Time::SetPhysicsStep(1.0f / 60);
    Frames(1, 0);
    for (int i = 0; i < 600; ++i) {
        int before = s->steps;
        // Widening the float quotient gives the frame exactly the value of the step. Computed in
        // double, 1.0 / 60 is slightly smaller and could leave a frame short of a full step.
        app->Tick(double(1.0f / 60));
        ASSERT_EQ(s->steps, before + 1) << "frame " << i;
    }
}

TEST_F(TimeTest, InvalidPhysicsStepsAndScalesAreRefused) {
    // NaN makes every ordered comparison false, so a simple check for values at or below zero
    // would let it through. A refused value leaves the old step in force.
    for (float bad : {0.0f, -0.01f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        EXPECT_THROW(Time::SetPhysicsStep(bad), ArgumentError);
        EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.02f);
    }
    EXPECT_THROW(Time::SetScale(-1), ArgumentError);
    Time::SetPhysicsStep(0.01f);
    EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.01f);
}

TEST_F(TimeTest, ASlowFrameSimulatesABoundedAmountOfGameTime) {
    auto* s = Make("S").Add<Stepper>();
    Frames(1, 0);
    app->Tick(5.0);
    // Game time per frame is capped at a third of a second, which holds 16 whole steps (0.32 s).
    // The real delta keeps the full 5 s.
    EXPECT_NEAR(Time::Delta(), 1.0f / 3.0f, 1e-6f);
    EXPECT_EQ(s->steps, 16);  // 0.333 s of 0.02 s steps
    EXPECT_NEAR(Time::RealDelta(), 5.0f, 1e-6f);
}

TEST_F(TimeTest, ClocksAdvance) {
    Time::SetScale(2);
    Frames(10, 0.1);
    EXPECT_NEAR(Time::Now(), 2.0f, 1e-5f);
    EXPECT_NEAR(Time::RealNow(), 1.0f, 1e-5f);
    EXPECT_EQ(Time::FrameIndex(), 10u);
    Application::SetTargetFps(30);
    EXPECT_EQ(Application::TargetFps(), 30);
}

TEST(RandomTest, SeedingRepeatsAndRangesHoldTheirBounds) {
    Random::Seed(42);
    std::vector<float> a;
    for (int i = 0; i < 100; ++i) a.push_back(Random::Value());
    Random::Seed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a[size_t(i)], Random::Value());

    bool sawMin = false, sawMaxMinusOne = false;
    // Integer ranges leave out the upper bound, so the values are 2, 3 and 4, while float ranges
    // may reach it. With 10000 draws, missing either end value by chance is practically
    // impossible.
    for (int i = 0; i < 10000; ++i) {
        int r = Random::Range(2, 5);
        ASSERT_GE(r, 2);
        ASSERT_LT(r, 5);
        sawMin |= r == 2;
        sawMaxMinusOne |= r == 4;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(Random::InSphere().SqrLength(), 1.0f);
        ASSERT_LE(Random::InCircle().SqrLength(), 1.0f);
        // Multiplying by 0 removes any finite value, so this fails just when the dot product is
        // NaN or infinite.
        ASSERT_NEAR(Quat::Dot(Random::Rotation(), Random::Rotation().Normalized()) * 0, 0, 1);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(Random::Range(7, 7), 7);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(Random::Range(7, 3), 7);
}

}  // namespace
