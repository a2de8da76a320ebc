/*
 * Checks the tween shortcuts that act on a Transform: moves, scales, rotations, punches, shakes,
 * jumps and blendable moves. Most tests start a shortcut on a fresh object, switch it to manual
 * update, push time forward with UpdateManual and compare the transform with hand-worked values or
 * bounds. The blendable and destruction tests run whole frames instead, because they depend on how
 * tweens behave inside the frame loop. A tween left unfinished keeps writing to its transform, so
 * a test that reuses the object first lets the old one end or kills it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Tweening/TransformTweens.h"
#include "Engine/Tweening/Tweening.h"
#include "Support/EngineFixture.h"

using namespace Engine;
using namespace Engine::Tweening;

namespace {

class TransformTweensTest : public TestSupport::EngineTest {
protected:
    Transform* t = nullptr;
    void SetUp() override { t = &Make("Mover").transform(); }

    // Linear and hand-stepped, so samples land on exact times.
    static Tween Manual(Tween tw) { return tw.SetEase(Ease::Linear).SetUpdate(UpdateType::Manual); }
    // Compares by the angle between the two quaternions, so different Euler triples for one
    // orientation count as equal: a result of -90 about y passes for an expected 270.
    static void ExpectRotation(Quat got, Vec3 euler, const char* what) {
        EXPECT_LT(Quat::Angle(got, Quat::FromEuler(euler)), 0.05f) << what << ": got " << got.Euler().x << ", "
                                                                    << got.Euler().y << ", " << got.Euler().z;
    }
    static void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }
};

TEST_F(TransformTweensTest, MovesAndScalesInTheirSpaces) {
    Transform& parent = Make("Parent").transform();
    parent.SetPosition({10, 0, 0});
    // Passing false keeps the local position at zero, so parenting carries the object to x = 10 in
    // the world. The move starts there, and halfway to {0, 4, 0} is {5, 2, 0}.
    t->SetParent(&parent, false);
    Manual(Move(*t, {0, 4, 0}, 1));  // world
    UpdateManual(0.5f);
    ExpectNear(t->position(), {5, 2, 0});
    UpdateManual(0.5f);
    ExpectNear(t->position(), {0, 4, 0});
    ExpectNear(t->localPosition(), {-10, 4, 0});

    Manual(LocalMove(*t, {2, 0, 0}, 1));
    // The move and the scale write different properties, so both can run in the same step. One
    // number scales the three axes alike.
    Manual(Scale(*t, 3, 1));
    UpdateManual(1);
    ExpectNear(t->localPosition(), {2, 0, 0});
    ExpectNear(t->position(), {12, 0, 0});
    ExpectNear(t->localScale(), {3, 3, 3});

    // Relative turns the end into an offset from {12, 0, 0}, where the local move left the object.
    Manual(Move(*t, {0, 1, 0}, 1)).SetRelative();
    UpdateManual(1);
    ExpectNear(t->position(), {12, 1, 0});
}

TEST_F(TransformTweensTest, RotateFastTakesTheShortWayAndFullTurnTheWholeAngle) {
    // The short way from 0 to 270 is 90 degrees backwards, so half the time gives -45.
    Manual(Rotate(*t, Vec3{0, 270, 0}, 1));
    UpdateManual(0.5f);
    ExpectRotation(t->rotation(), {0, -45, 0}, "fast, halfway");
    UpdateManual(0.5f);
    ExpectRotation(t->rotation(), {0, 270, 0}, "fast, end");

    t->SetRotation(Quat::Identity());
    // FullTurn sweeps the angle as given: half of 270 is 135, where the default mode would be at
    // -45.
    Manual(Rotate(*t, Vec3{0, 270, 0}, 1, RotateMode::FullTurn));
    UpdateManual(0.5f);
    ExpectRotation(t->rotation(), {0, 135, 0}, "full, halfway");

    // The previous turn is only halfway and would go on writing the rotation alongside the next
    // tween.
    KillAll();
    t->SetRotation(Quat::Identity());
    // 720 degrees passes 180 at a quarter and 540 at three quarters, which is the same orientation
    // as 180. Start and end also coincide, so the samples in between are what prove that it turns.
    Manual(LocalRotate(*t, Vec3{0, 720, 0}, 1, RotateMode::FullTurn));
    UpdateManual(0.25f);
    ExpectRotation(t->localRotation(), {0, 180, 0}, "two turns, a quarter in");
    UpdateManual(0.5f);
    ExpectRotation(t->localRotation(), {0, 180, 0}, "two turns, three quarters in");
    UpdateManual(0.25f);
    ExpectRotation(t->localRotation(), {0, 0, 0}, "two turns, end");

    // Relative full turns add to the current angles.
    t->SetRotation(Quat::FromEuler(0, 30, 0));
    // Starting at 30 and adding 90 ends at 120; an absolute end would stop at 90.
    Manual(Rotate(*t, Vec3{0, 90, 0}, 1, RotateMode::FullTurn)).SetRelative();
    UpdateManual(1);
    ExpectRotation(t->rotation(), {0, 120, 0}, "relative full turn");
}

TEST_F(TransformTweensTest, IncrementalRotationKeepsTurning) {
    // Incremental loops start where the last one ended. After 1.5 loops the angle is 90 + 45 =
    // 135, and after three it is 270.
    Manual(Rotate(*t, Vec3{0, 90, 0}, 1)).SetLoops(3, LoopType::Incremental);
    UpdateManual(1.5f);
    ExpectRotation(t->rotation(), {0, 135, 0}, "middle of the second loop");
    UpdateManual(1.5f);
    ExpectRotation(t->rotation(), {0, 270, 0}, "end");
    // And a quaternion end, yoyo.
    t->SetLocalRotation(Quat::Identity());
    // The second yoyo loop runs back to the start, so at 1.25 s a quarter of the way has been
    // undone: 90 * 0.75 = 67.5.
    Manual(LocalRotate(*t, Quat::FromEuler(90, 0, 0), 1)).SetLoops(2, LoopType::Yoyo);
    UpdateManual(1.25f);
    ExpectRotation(t->localRotation(), {67.5f, 0, 0}, "yoyo on the way back");
}

TEST_F(TransformTweensTest, PunchSwingsAroundTheStartAndComesBack) {
    struct Case {
        int vibrato;
        float elasticity;
    };
    // The cases cover no vibrato, no elasticity, full elasticity and a value in between, since the
    // first two must not swing below the start.
    for (Case c : {Case{0, 1}, Case{4, 0}, Case{4, 1}, Case{10, 0.5f}}) {
        t->SetLocalScale({2, 2, 2});
        Tween p = PunchScale(*t, {0.5f, 0.5f, 0.5f}, 1, c.vibrato, c.elasticity).SetUpdate(UpdateType::Manual);
        p.SetEase(Ease::Linear);
        // Both extremes start far outside the possible scales, so the first sample replaces them.
        float high = -1e9f, low = 1e9f;
        for (int i = 0; i < 400; ++i) {
            // The 400 steps add up to the duration of one second, so the tween must have ended
            // after the loop. Steps this small also land close enough to the peak for the 0.01
            // tolerance below.
            UpdateManual(1.0f / 400);
            high = std::max(high, t->localScale().x);
            low = std::min(low, t->localScale().x);
            EXPECT_FLOAT_EQ(t->localScale().x, t->localScale().z);
        }
        EXPECT_FALSE(p.IsActive());
        ExpectNear(t->localScale(), {2, 2, 2}, 1e-6f);
        EXPECT_NEAR(high, 2.5f, 0.01f) << "vibrato " << c.vibrato;  // the first swing reaches the punch
        if (c.vibrato == 0 || c.elasticity == 0) {
            EXPECT_GE(low, 2 - 1e-4f) << "vibrato " << c.vibrato;
        } else {
            // Swings back past the start, less far than forwards.
            EXPECT_LT(low, 2 - 0.1f * c.elasticity) << "vibrato " << c.vibrato;
            // The two bounds scale with elasticity: the lowest value lies between 1.5 and 1.9 for
            // an elasticity of 1, and between 1.75 and 1.95 for 0.5.
            EXPECT_GT(low, 2 - 0.5f * c.elasticity) << "vibrato " << c.vibrato;
        }
    }
}

TEST_F(TransformTweensTest, ShakeStaysWithinItsStrengthAndEndsAtTheStart) {
    // Runs one whole shake from a given seed and returns the distance travelled. Seed and start
    // position are set anew on every call, so runs can be compared with each other; a null path
    // skips the recording.
    auto run = [&](uint64_t seed, Vec3 strength, std::vector<Vec3>* path) {
        Random::Seed(seed);
        t->SetLocalPosition({1, 1, 1});
        Tween s = ShakePosition(*t, 1, strength, 12, 90, true).SetUpdate(UpdateType::Manual);
        float travelled = 0;
        Vec3 prev = t->localPosition();
        for (int i = 0; i < 100; ++i) {
            UpdateManual(0.01f);
            Vec3 o = t->localPosition() - Vec3{1, 1, 1};
            // The limit holds per axis, not for the length of the offset. With zero strength on an
            // axis it shrinks to the rounding tolerance.
            EXPECT_LE(std::fabs(o.x), strength.x + 1e-4f);
            EXPECT_LE(std::fabs(o.y), strength.y + 1e-4f);
            EXPECT_LE(std::fabs(o.z), strength.z + 1e-4f);
            // Summing the distance between samples catches a shake that stays in bounds merely
            // because it hardly moves.
            travelled += Vec3::Distance(prev, t->localPosition());
            prev = t->localPosition();
            if (path) path->push_back(t->localPosition());
        }
        EXPECT_FALSE(s.IsActive());
        ExpectNear(t->localPosition(), {1, 1, 1}, 1e-6f);
        return travelled;
    };
    std::vector<Vec3> a, b, c;
    EXPECT_GT(run(7, {0.5f, 0.5f, 0.5f}, &a), 2.0f);
    run(7, {0.5f, 0.5f, 0.5f}, &b);
    run(8, {0.5f, 0.5f, 0.5f}, &c);
    EXPECT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) ExpectNear(a[i], b[i], 0);  // same seed, same shake
    bool differs = false;
    // A single sample further apart than 1e-3 is enough. The three paths can share an index
    // because each run records 100 samples.
    for (size_t i = 0; i < a.size(); ++i) differs |= Vec3::Distance(a[i], c[i]) > 1e-3f;
    EXPECT_TRUE(differs);
    // A zero z strength keeps the shake in the plane.
    std::vector<Vec3> flat;
    run(9, {1, 1, 0}, &flat);
    for (Vec3 p : flat) EXPECT_FLOAT_EQ(p.z, 1.0f);
}

TEST_F(TransformTweensTest, ShakeFadeOutShrinksTheLaterOffsets) {
    // Returns the largest offset seen between two times of a shake. The same seed is used with and
    // without fading, so the fade flag is the one thing that differs between the compared runs.
    auto peak = [&](bool fade, float from, float to) {
        Random::Seed(3);
        t->SetLocalPosition({0, 0, 0});
        ShakePosition(*t, 1, 1.0f, 20, 0, fade).SetUpdate(UpdateType::Manual).SetEase(Ease::Linear);
        float best = 0, now = 0;
        // Stopping just short of 1 absorbs the rounding that builds up in the summed time.
        while (now < 0.999f) {
            UpdateManual(0.005f);
            now += 0.005f;
            if (now >= from && now <= to) best = std::max(best, t->localPosition().Length());
        }
        return best;
    };
    // In the last fifth the faded shake must stay under half the unfaded peak, while in the first
    // fifth it must still reach over 70 percent of it.
    EXPECT_LT(peak(true, 0.8f, 1), 0.5f * peak(false, 0.8f, 1));
    EXPECT_GT(peak(true, 0, 0.2f), 0.7f * peak(false, 0, 0.2f));
}

TEST_F(TransformTweensTest, JumpHopsToItsEnd) {
    t->SetPosition({0, 0, 0});
    // Two hops of height 2 share one second, so each takes 0.5 s and peaks in its middle. At step
    // 25 the object has covered a quarter of the 4 units, which puts it at x = 1 and y = 2.
    Manual(Jump(*t, {4, 0, 0}, 2, 2, 1));
    float top = 0;
    for (int i = 1; i <= 100; ++i) {
        UpdateManual(0.01f);
        if (i == 25) ExpectNear(t->position(), {1, 2, 0});  // top of the first arc
        if (i == 50) ExpectNear(t->position(), {2, 0, 0});  // landing between the hops
        top = std::max(top, t->position().y);
    }
    EXPECT_NEAR(top, 2, 1e-3);
    ExpectNear(t->position(), {4, 0, 0});

    Transform& parent = Make("P").transform();
    parent.SetPosition({0, 5, 0});
    t->SetParent(&parent, false);
    t->SetLocalPosition({0, 0, 0});
    // Halfway through a single hop the local offset is half of z = 3 plus the full height of 1.
    // The parent's y of 5 makes that 6 in the world.
    Manual(LocalJump(*t, {0, 0, 3}, 1, 1, 1));
    UpdateManual(0.5f);
    ExpectNear(t->localPosition(), {0, 1, 1.5f});
    ExpectNear(t->position(), {0, 6, 1.5f});
}

TEST_F(TransformTweensTest, BlendableMovesAddUp) {
    t->SetLocalPosition({0, 0, 0});
    BlendableLocalMoveBy(*t, {5, 0, 0}, 1).SetEase(Ease::Linear);
    Frames(5, 0.1);
    // The second move starts when the first is at 2.5. Five frames later the first has added its
    // full 5 and the second 2.5, which only works if they add their own progress instead of
    // writing an absolute position.
    BlendableLocalMoveBy(*t, {5, 0, 0}, 1).SetEase(Ease::Linear);
    Frames(5, 0.1);
    EXPECT_NEAR(t->localPosition().x, 5 + 2.5f, 1e-4);
    // Changes made meanwhile by others are kept.
    t->SetLocalPosition(t->localPosition() + Vec3{0, 1, 0});
    Frames(5, 0.1);
    ExpectNear(t->localPosition(), {10, 1, 0});
    EXPECT_EQ(ActiveCount(), 0);

    // Blendable moves on different axes and of different lengths combine too.
    t->SetPosition({0, 0, 0});
    // The two moves run at different points of the frame and still share one position. After 0.5 s
    // the long one has added 1 on z and the short one all of {3, 0, 1}, giving {3, 0, 2}.
    BlendableMoveBy(*t, {0, 0, 2}, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Late);
    BlendableMoveBy(*t, {3, 0, 1}, 0.5f).SetEase(Ease::Linear);
    Frames(5, 0.1);
    ExpectNear(t->position(), {3, 0, 2});
    Frames(5, 0.1);
    ExpectNear(t->position(), {3, 0, 3});

    // Both run with the default ease, so only the end is checked: x gets 1 + 1 + 1 = 3, y and z
    // get 1 + 1 = 2.
    BlendableScaleBy(*t, {1, 1, 1}, 1);
    BlendableScaleBy(*t, {1, 0, 0}, 1);
    Frames(10, 0.1);
    ExpectNear(t->localScale(), {3, 2, 2});
}

TEST_F(TransformTweensTest, ShortcutsDieWithTheirSceneObject) {
    auto& obj = Make("Doomed");
    Tween m = Move(obj.transform(), {1, 1, 1}, 1);
    Tween p = PunchScale(obj.transform(), {1, 1, 1}, 1);
    Frames(1);
    Destroy(&obj);
    // A tween notices that its target is gone when it is next updated, so frames have to pass
    // before the handles are checked.
    Frames(2);
    EXPECT_FALSE(m.IsActive());
    EXPECT_FALSE(p.IsActive());
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
