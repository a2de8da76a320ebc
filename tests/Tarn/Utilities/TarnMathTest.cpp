/*
 * Checks TarnMath's rounding, random draws, tolerance comparisons and launch-counted seeding. The
 * random tests first seed the shared Random generator with a fixed number, so each run sees the
 * same draws and the statistical bounds cannot fail now and then. The seeding test works the other
 * way round: it lets Init() seed the generator, takes one value, then reseeds by hand with the
 * expected number and compares. Only the collider and seeding tests need a fixture, for scene
 * objects and for saved data.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Engine/Core/Random.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Storage/SaveStore.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/Utilities/TarnMath.h"

using namespace Engine;
using Tarn::Utilities::TarnMath;

namespace {

class TarnMathTest : public TarnTests::TarnTest {};

TEST(TarnMathRound, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        int32_t expected;
    };
    // Besides ties, the table pins the edges of the conversion: values beyond the int32_t range
    // clamp to its nearest end, and NaN gives 0.
    const Case cases[] = {
        {2.5f, 2},   {3.5f, 4},   {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0},   {-0.5f, 0},  {1.5f, 2},
        {2.4f, 2},   {2.6f, 3},   {-2.4f, -2}, {-2.6f, -3}, {0.0f, 0},   {-0.0f, 0},  {7.0f, 7},
        {1e10f, std::numeric_limits<int32_t>::max()},         {-1e10f, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TarnMath::Round(c.value), c.expected) << c.value;
}

TEST(TarnMathRandom, TheIntegerEndsHaveHalfTheWeightOfTheInnerValues) {
    Random::Seed(1234);
    constexpr int kDraws = 100000;
    // Uniform draws over [0, 2] rounded to the nearest integer give these weights: 0 and 2 each
    // collect a stretch of length 0.5, while 1 collects 0.5 to 1.5. Of 100000 draws that is about
    // 25000, 50000 and 25000.
    std::array<int, 3> zeroToTwo{};
    std::array<int, 3> threeToFive{};
    for (int i = 0; i < kDraws; ++i) {
        const int a = TarnMath::Random(0, 2);
        const int b = TarnMath::Random(3, 5);
        ASSERT_GE(a, 0);
        ASSERT_LE(a, 2);
        ASSERT_GE(b, 3);
        ASSERT_LE(b, 5);
        ++zeroToTwo[size_t(a)];
        // The second range is shifted by 3 so that both arrays share one layout: end, middle, end.
        ++threeToFive[size_t(b - 3)];
    }
    // One standard deviation is about 140 draws; 1000 is seven of them.
    for (const auto& counts : {zeroToTwo, threeToFive}) {
        EXPECT_NEAR(counts[0], kDraws / 4, 1000);
        EXPECT_NEAR(counts[1], kDraws / 2, 1000);
        EXPECT_NEAR(counts[2], kDraws / 4, 1000);
    }
    for (int i = 0; i < 100; ++i) EXPECT_EQ(TarnMath::Random(0, 0), 0);
}

TEST(TarnMathRandom, RangesBoxesAndSigns) {
    Random::Seed(99);
    int plus = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vec3 p = TarnMath::RandomPointInsideBox(1, 2, 3, false);
        ASSERT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 2 && p.z >= 0 && p.z <= 3);
        const Vec3 q = TarnMath::RandomPointInsideBox2D(2);
        ASSERT_TRUE(std::fabs(q.x) <= 2 && std::fabs(q.y) <= 2 && q.z == 0);
        const Vec3 r = TarnMath::RandomPointInsideBox(Vec3{-1, 5, 2}, Vec3{1, 6, 2});
        // Both z bounds are 2, so an empty range has to return the bound exactly.
        ASSERT_TRUE(r.x >= -1 && r.x <= 1 && r.y >= 5 && r.y <= 6 && r.z == 2);
        const int sign = TarnMath::RandomSign();
        ASSERT_TRUE(sign == 1 || sign == -1);
        plus += sign > 0;
        // Integer parts of the bounds: 2.9 and 3.9 draw between 2 and 3.
        const int k = TarnMath::RandomInt({2.9f, 3.9f});
        ASSERT_TRUE(k == 2 || k == 3);
        const float a = TarnMath::RandomByAmplitude(0.5f);
        ASSERT_TRUE(a >= -0.5f && a <= 0.5f);
    }
    // For 2000 fair signs one standard deviation is about 22, so 150 leaves wide room while still
    // catching a biased sign.
    EXPECT_NEAR(plus, 1000, 150);
    // Negative bounds in the box form keep the sign of the draw.
    bool sawNegative = false;
    for (int i = 0; i < 200; ++i) sawNegative |= TarnMath::RandomPointInsideBox(1.0f).y < 0;
    EXPECT_TRUE(sawNegative);
}

TEST(TarnMathCompare, TolerancesAreStrict) {
    EXPECT_TRUE(TarnMath::Almost(1.0f, 1.005f));
    EXPECT_FALSE(TarnMath::Almost(1.0f, 1.02f));
    // The difference and the tolerance are both exactly 0.5, so this fails if the comparison ever
    // becomes "less than or equal".
    EXPECT_FALSE(TarnMath::Almost(0.0f, 0.5f, 0.5f));
    EXPECT_TRUE(TarnMath::AlmostZero(-0.009f));
    EXPECT_FALSE(TarnMath::AlmostZero(0.01f));
    EXPECT_TRUE(TarnMath::Almost(Vec3{1, 1, 1}, Vec3{1.005f, 1, 1}));
    // Each component is off by only about 0.01, but the offset's length is about 0.0141, so the
    // vector form must not judge components one by one.
    EXPECT_FALSE(TarnMath::Almost(Vec3{1, 1, 1}, Vec3{1, 1.01f, 1.01f}));
    EXPECT_EQ(TarnMath::Multiply({1, 2, 3}, {4, -5, 0.5f}), (Vec3{4, -10, 1.5f}));
}

TEST_F(TarnMathTest, PointsInsideABoxColliderLieInItsVolume) {
    SceneObject& crate = Make("Crate");
    crate.transform().SetPosition({10, 0, -4});
    auto* box = crate.Add<Collider>();
    box->MakeBox({2, 4, 6}, {1, 0, 0});
    // Read once before the loop, since neither the crate nor its box changes while points are
    // drawn.
    const Box3 bounds = box->bounds();
    Random::Seed(5);
    for (int i = 0; i < 500; ++i) {
        const Vec3 p = TarnMath::RandomPointInsideBoxCollider(crate.transform(), *box);
        ASSERT_TRUE(bounds.Contains(p)) << p.x << " " << p.y << " " << p.z;
    }
}

class TarnMathSeedTest : public TarnTests::TarnStorageTest {};

TEST_F(TarnMathSeedTest, InitCountsLaunchesAndSeedsFromFrameTimeAndCounter) {
    app->Tick(0.02);
    TarnMath::Init();
    // The fallback of -1 differs from the expected count, so a key that was never written fails
    // here.
    EXPECT_EQ(SaveStore::Load<int32_t>("_seed", -1), 1);
    // The counter was 0: the seed is 0 whatever the frame took.
    const float afterFirst = Random::Value();
    Random::Seed(0);
    EXPECT_EQ(Random::Value(), afterFirst);

    Restart();
    app->Tick(0.02);
    // The count saved by the first Init() has to survive the restart, because the next seed is
    // computed from it.
    EXPECT_EQ(TarnMath::_seed().Value(), 1);
    TarnMath::Init();
    EXPECT_EQ(SaveStore::Load<int32_t>("_seed", -1), 2);
    const float afterSecond = Random::Value();
    Random::Seed(20);  // 0.02 s x 1000 x 1
    EXPECT_EQ(Random::Value(), afterSecond);

    // A product beyond the 32-bit range seeds with the smallest 32-bit integer.
    SaveStore::Save("_seed", std::numeric_limits<int32_t>::max());
    TarnMath::Init();
    // The counter wraps from the largest 32-bit integer to the smallest when it is incremented.
    EXPECT_EQ(SaveStore::Load<int32_t>("_seed", 0), std::numeric_limits<int32_t>::min());
    const float afterOverflow = Random::Value();
    // The negative seed is sign-extended to 64 bits, giving 0xFFFFFFFF80000000 rather than
    // 0x80000000.
    Random::Seed(uint64_t(int64_t(std::numeric_limits<int32_t>::min())));
    EXPECT_EQ(Random::Value(), afterOverflow);
}

}  // namespace
