/*
 * Drives TweenCheck with scripted key presses and watches two one-second scale animations, one
 * growing to 3 and one shrinking to 0.2. Up or W should replay the first and Down or S the second,
 * each press killing whatever is running. Progress is read from the objects' scales and from the
 * "..." lines that the growth logs on each update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Engine/Core/Scene.h"
#include "Engine/Input/InputScript.h"
#include "Tarn/Animations/ScaleAnimation.h"
#include "Tarn/Support/AnimationFixture.h"
#include "Tarn/Utilities/TweenCheck.h"

using namespace Engine;
using Tarn::Animations::AnimationPlayMode;
using Tarn::Animations::ScaleAnimation;

namespace {

class TweenCheckTest : public AnimationTests::AnimationTest {
protected:
    TweenCheckTest() {
        grow = &Scaler("Grow", 3);
        shrink = &Scaler("Shrink", 0.2f);
        check = Make("Check", nullptr, false).Add<Tarn::TweenCheck>();
        check->_positive = grow;
        check->_negative = shrink;
        // The object is created inactive and switched on last, so both animations are assigned
        // before the component starts running.
        check->sceneObject().SetActive(true);
    }
    // Linear easing over one second makes scales easy to predict: growth from 1 to 3 gains 2 per
    // second and stands near 2 after half a second.
    ScaleAnimation& Scaler(const std::string& name, float to) {
        return Animation<ScaleAnimation>(name, [to](ScaleAnimation& a) {
            a.to = to;
            a.duration = 1;
            a._ease = Tweening::Ease::Linear;
            a._playMode = AnimationPlayMode::PlayByScript;
        });
    }
    // Counts over the whole log, so the tests compare differences between two calls.
    int Dots() const {
        auto lines = log.Messages(LogLevel::Info);
        return int(std::count(lines.begin(), lines.end(), "..."));
    }
    static float Scale(const ScaleAnimation& a) { return a.transform().localScale().x; }

    ScaleAnimation* grow = nullptr;
    ScaleAnimation* shrink = nullptr;
    Tarn::TweenCheck* check = nullptr;
};

TEST_F(TweenCheckTest, UpReplaysThePositiveAndDownTheNegativeAfterKillingBoth) {
    Run(0.5);
    EXPECT_EQ(Scale(*grow), 1);
    EXPECT_EQ(Dots(), 0);

    InputScript::Get().Tap(Key::UpArrow);
    Run(0.5);
    const float grown = Scale(*grow);
    EXPECT_GT(grown, 1.5f);
    EXPECT_LT(grown, 3);
    const int dots = Dots();
    EXPECT_GT(dots, 4);  // one per update of the tween

    // Down (by its letter) stops the growth where it stands and starts the shrink.
    InputScript::Get().Tap(Key::S);
    Run(0.25);
    const float stopped = Scale(*grow);
    // Left running, the growth would have gained about 0.5 in this quarter second, more than the
    // tolerance allows.
    EXPECT_NEAR(stopped, grown, 0.3f);
    Run(1);
    EXPECT_EQ(Scale(*grow), stopped);
    EXPECT_FLOAT_EQ(Scale(*shrink), 0.2f);
    const int afterShrink = Dots();
    // The shrink has played in full by now, so this also shows that it adds no dots of its own.
    EXPECT_LE(afterShrink - dots, 1);  // at most the growth's frame before the kill

    // Up (by W) kills the finished shrink and plays the growth anew, to its end.
    shrink->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    InputScript::Get().Tap(Key::W);
    Run(1.5);
    EXPECT_FLOAT_EQ(Scale(*grow), 3);
    // The hand-set 0.6 would be overwritten if the shrink were still running or had been replayed.
    EXPECT_EQ(Scale(*shrink), 0.6f);
    EXPECT_GT(Dots(), afterShrink + 4);
}

TEST_F(TweenCheckTest, TheLoggingHandlerDiesWithTheComponent) {
    InputScript::Get().Tap(Key::UpArrow);
    Run(0.25);
    ASSERT_GT(Dots(), 0);
    DestroyNow(check);
    const int dots = Dots();
    // The animation sits on its own object and can still play after the component is destroyed.
    // Reaching 3 proves that it ran, so the unchanged count means the handler is gone.
    grow->Restart();
    Run(1.5);
    EXPECT_FLOAT_EQ(Scale(*grow), 3);
    EXPECT_EQ(Dots(), dots);
}

TEST_F(TweenCheckTest, MissingAnimationsAreSkipped) {
    check->_negative = nullptr;
    InputScript::Get().Tap(Key::DownArrow).Tap(Key::UpArrow);
    Run(1.5);
    EXPECT_FLOAT_EQ(Scale(*grow), 3);
    // Down still kills the positive one.
    grow->transform().SetLocalScale({1, 1, 1});
    // The first growth ended at 3, so the scale is put back to 1 first. The run is long enough to
    // reach 3 again, and staying below 2 shows that Down stopped it.
    InputScript::Get().Tap(Key::UpArrow).Wait(4).Tap(Key::DownArrow);
    Run(1.5);
    EXPECT_GT(Scale(*grow), 1.1f);
    EXPECT_LT(Scale(*grow), 2);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    EXPECT_TRUE(log.Messages(LogLevel::Exception).empty());
}

}  // namespace
