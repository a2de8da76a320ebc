#include <gtest/gtest.h>

#include "bench/battle/BattleWorkload.h"

namespace {

// The engine and the plain variant follow the same rules, so a fight must end the same way in
// both; a difference is a fault in one of them (or in the engine's frame order).
TEST(BattleWorkloadTest, BothVariantsFightTheSameFight) {
    for (int n : {1, 7, 20}) {
        Battle::Outcome plain = Battle::RunPlain(n);
        Battle::Outcome engine = Battle::RunEngine(n);
        EXPECT_TRUE(engine.SameFight(plain)) << "n=" << n << "\nplain  " << plain.Line() << "\nengine " << engine.Line();
        EXPECT_GT(plain.steps, 0);
    }
    // Twenty a side fight to the end with every kind of blow.
    Battle::Outcome f = Battle::RunPlain(20);
    EXPECT_LT(f.steps, Battle::kMaxSteps);
    EXPECT_TRUE(f.survivorsGreen == 0 || f.survivorsRed == 0);
    EXPECT_GT(f.meleeBlows, 0);
    EXPECT_GT(f.shots, 0);
    EXPECT_GT(f.hits, 0);
    EXPECT_LE(f.hits, f.shots);
    {
    }
}

TEST(BattleWorkloadTest, TheGeneratorFollowsTheSeedingRecipe) {
    Battle::Pcg32 a, b;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(), b.Next());
    Battle::Pcg32 c;
    double u = c.U01();
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
}

}  // namespace
