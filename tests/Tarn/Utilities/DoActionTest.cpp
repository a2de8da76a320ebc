/*
 * Checks three components that raise an authored event: one per touch that begins, one per press
 * of a chosen key, and one after a delay drawn from a range. The input tests queue a whole script
 * first, then run single frames and record the running count after each, so the expected vectors
 * show the exact frame of every raise. The delay tests step at a fixed 0.05 s and compare the
 * clocks at the raise with those of the first frame. Seeds are set wherever a range with distinct
 * positive ends is drawn from, which keeps those runs repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/InputScript.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/Utilities/DoActionOnKeyDown.h"
#include "Tarn/Utilities/DoActionOnStart.h"
#include "Tarn/Utilities/DoActionOnTap.h"

using namespace Engine;
using Tarn::Common::DoActionOnKeyDown;
using Tarn::Common::DoActionOnStart;
using Tarn::Common::DoActionOnTap;

namespace {

class DoActionTest : public TarnTests::TarnTest {
protected:
    void Count(AuthoredEvent& action) {
        action.runtime.Add(this, [this] { ++raised; });
    }
    // Running total that is not reset between frames, so a repeated number in an expected vector
    // means that frame raised nothing.
    int raised = 0;
};

TEST_F(DoActionTest, TapRaisesOncePerTouchThatBegan) {
    auto* tap = Make("Tap").Add<DoActionOnTap>();
    Count(tap->action);
    InputScript& s = InputScript::Get();
    // Both touches begin before the first Wait, so they land in one frame and must count
    // separately: 0 becomes 2.
    s.TouchBegin(0, {10, 10}).TouchBegin(1, {200, 10}).Wait();
    s.TouchMove(0, {30, 10}).Wait();
    s.TouchBegin(2, {300, 300}).Wait();
    s.TouchEnd(0, {30, 10}).TouchEnd(1, {200, 10}).TouchEnd(2, {300, 300}).Wait();
    // A mouse click is no touch.
    s.Click({50, 50});
    std::vector<int> counts;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        counts.push_back(raised);
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 2, 3, 3, 3, 3}));
}

TEST_F(DoActionTest, KeyActionFiresOncePerPress) {
    auto* key = Make("Key").Add<DoActionOnKeyDown>();
    key->keyCode = Key::Space;
    Count(key->action);
    InputScript& s = InputScript::Get();
    // Space goes down in frame 1 and is held through frame 5, when it is released. Return in frame
    // 4 must not count, and the tap in frame 6 is a new press, so the total becomes 2 there.
    s.KeyDown(Key::Space).Wait(3).KeyDown(Key::Return).Wait().KeyUp(Key::Space).Wait().Tap(Key::Space).Tap(Key::K);
    std::vector<int> counts;
    for (int i = 0; i < 9; ++i) {
        Frames(1);
        counts.push_back(raised);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1, 1, 2, 2, 2, 2}));
}

class DoActionOnStartTest : public DoActionTest {
protected:
    // Runs until the action is raised (or 20 s of real time); returns the game and real time it
    // took from the first frame.
    std::pair<float, float> RunUntilRaised(Vec2 delay, float timeScale) {
        Time::SetScale(timeScale);
        auto* start = Make("Start").Add<DoActionOnStart>();
        start->delay = delay;
        float gameAt = -1, realAt = -1;
        start->action.runtime.Add(this, [&] {
            ++raised;
            gameAt = Time::Now();
            realAt = Time::RealNow();
        });
        Frames(1, kStep);  // the first frame
        const float game0 = Time::Now(), real0 = Time::RealNow();
        // At most 400 steps of 0.05 s, which is the 20 s limit; the loop stops early once the
        // handler has run.
        for (int i = 0; i < 400 && raised == 0; ++i) Frames(1, kStep);
        // One more second of frames, so that a second raise would show up in the count below.
        Frames(20, kStep);
        EXPECT_EQ(raised, 1);
        return {gameAt - game0, realAt - real0};
    }
    static constexpr double kStep = 0.05;
};

TEST_F(DoActionOnStartTest, FixedDelayCountsGameTimeFromTheFirstFrame) {
    auto [game, real] = RunUntilRaised({2, 2}, 1);
    EXPECT_GE(game, 2 - 1e-4f);
    EXPECT_LT(game, 2 + kStep);
    EXPECT_NEAR(real, game, 1e-4f);
}

TEST_F(DoActionOnStartTest, HalfTimeScaleDoublesTheRealWait) {
    // Each 0.05 s frame now advances game time by 0.025 s, so 2 s of game time need 80 frames, or
    // 4 s of real time.
    auto [game, real] = RunUntilRaised({2, 2}, 0.5f);
    EXPECT_GE(game, 2 - 1e-4f);
    EXPECT_LT(game, 2 + kStep);
    EXPECT_GE(real, 4 - 1e-4f);
    EXPECT_LT(real, 4 + 2 * kStep);
}

TEST_F(DoActionOnStartTest, ReversedRangeDrawsBetweenItsEnds) {
    Random::Seed(17);
    auto [game, real] = RunUntilRaised({3, 1}, 1);
    EXPECT_GE(game, 1 - 1e-4f);
    EXPECT_LT(game, 3 + kStep);
}

TEST_F(DoActionOnStartTest, NegativeDrawWaitsNothing) {
    auto [game, real] = RunUntilRaised({-2, -1}, 1);
    // The next frame: a wait always lasts at least until then.
    EXPECT_NEAR(game, kStep, 1e-4f);
}

TEST_F(DoActionOnStartTest, ManyDrawsCoverTheRange) {
    Random::Seed(3);
    Time::SetScale(1);
    std::vector<float> raisedAt;
    constexpr int kCount = 40;
    // With 40 uniform draws, the chance that none falls in the lowest 0.3 s of the 1 s range is
    // 0.7^40, below one in a million; the same holds for the top 0.3 s.
    for (int i = 0; i < kCount; ++i) {
        auto* start = Make("Start").Add<DoActionOnStart>();
        start->delay = {0.5f, 1.5f};
        start->action.runtime.Add(start, [&] { raisedAt.push_back(Time::Now()); });
    }
    Frames(1, kStep);
    const float t0 = Time::Now();
    // 40 frames cover 2 s, past the longest delay of 1.5 s plus a frame, so every start has fired
    // before the size check.
    Frames(int(2 / kStep), kStep);
    ASSERT_EQ(raisedAt.size(), size_t(kCount));
    float first = 10, last = 0;
    for (float t : raisedAt) {
        first = std::min(first, t - t0);
        last = std::max(last, t - t0);
    }
    EXPECT_GE(first, 0.5f - 1e-4f);
    EXPECT_LT(first, 0.8f);
    EXPECT_GT(last, 1.2f);
    EXPECT_LT(last, 1.5f + kStep);
}

}  // namespace
