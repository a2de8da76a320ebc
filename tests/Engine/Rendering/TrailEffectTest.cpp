/*
 * Moves an object in small steps and checks which positions its trail keeps, how they expire, and
 * that emission and activation control them.
 */
#include <gtest/gtest.h>

#include "Engine/Rendering/TrailEffect.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

using TrailEffectTest = TestSupport::EngineTest;

TEST_F(TrailEffectTest, LeavesPointsAsItMovesAndForgetsThemAfterItsTime) {
    auto* t = Make("Blade").Add<TrailEffect>();
    t->time = 0.25f;
    t->minVertexDistance = 0.5f;
    for (int i = 0; i < 8; ++i) {
        t->transform().SetPosition({0.25f * float(i), 0, 0});
        Frames(1, 1.0 / 64);
    }
    // Points at x = 0, 0.5, 1.0, 1.5: closer steps are skipped.
    ASSERT_EQ(t->points().size(), 4u);
    EXPECT_FLOAT_EQ(t->points()[1].position.x, 0.5f);
    // Index 0 is the oldest point.
    EXPECT_GT(t->AgeFraction(0), t->AgeFraction(3));
    EXPECT_TRUE(t->bounds().Contains({1.5f, 0, 0}));

    t->emitting = false;  // the spin dropped
    t->transform().SetPosition({10, 0, 0});
    Frames(1, 1.0 / 64);
    EXPECT_EQ(t->points().size(), 4u);
    // The newest point was laid in frame 7 and this ends at frame 25: 18 / 64 = 0.28 s exceeds the
    // 0.25 s it may live.
    Frames(16, 1.0 / 64);
    EXPECT_TRUE(t->points().empty());

    t->emitting = true;
    Frames(1, 1.0 / 64);
    // Emission starts afresh with a single point at the current position.
    EXPECT_EQ(t->points().size(), 1u);
    t->sceneObject().SetActive(false);
    EXPECT_TRUE(t->points().empty());
}

}  // namespace
