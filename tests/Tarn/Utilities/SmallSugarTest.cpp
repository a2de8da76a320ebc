/*
 * Covers small helpers for range mapping, angles, tweens, vector components, child lists, indices
 * and time, chances, pushes and range curves. Pure functions are tested with plain TEST cases and
 * tables of numbers, while those that touch scene objects, physics or the clock use the engine
 * fixture. Random helpers are seeded first, which makes their results repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Core/Error.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Engine/Tweening/Tweening.h"
#include "Support/EngineFixture.h"
#include "Tarn/Utilities/KestrelSugar.h"
#include "Tarn/Utilities/LanternSugar.h"
#include "Tarn/Utilities/OrchardSugar.h"
#include "Tarn/Utilities/RangeCurve.h"
#include "Tarn/Utilities/TransformSugar.h"
#include "Tarn/Utilities/Vector3ClassSugar.h"

using namespace Engine;
using Tarn::KestrelSugar;
using Tarn::LanternSugar;
using Tarn::OrchardSugar;
using Tarn::Utilities::RangeCurve;
using Tarn::Utilities::TransformSugar;
using Tarn::Utilities::Vector3ClassSugar;

namespace {

class SmallSugarTest : public TestSupport::EngineTest {};

TEST(KestrelSugar, DoubleLerpMapsBetweenRangesAndClampsToTheOutputEnds) {
    struct Case {
        float data;
        Vec2 input, output;
        float expected;
    };
    // The input's place in its range is carried over to the output. 15 lies halfway from 10 to 20
    // and gives 50. With the output reversed, 12 lies 0.2 along, so 100 falls by 20 to 80. Inputs
    // of 5 and 25 stop at the output ends, and the zero-width input {3, 3} gives the output's
    // start, 7.
    const Case cases[] = {
        {15, {10, 20}, {0, 100}, 50},  {5, {10, 20}, {0, 100}, 0},   {25, {10, 20}, {0, 100}, 100},
        {12, {10, 20}, {100, 0}, 80},  {3, {3, 3}, {7, 9}, 7},        {20, {10, 20}, {-1, 1}, 1},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(KestrelSugar::DoubleLerp(c.data, c.input, c.output), c.expected) << c.data;
}

TEST(KestrelSugar, AngleBetween360IsClockwiseFromUp) {
    struct Case {
        Vec3 to;
        float expected;
    };
    // Straight up reads 360, not 0. The start point is off the origin, so the angle has to come
    // from the difference of the two points.
    const Case cases[] = {{{1, 0, 0}, 90}, {{0, 1, 0}, 360}, {{0, -1, 0}, 180}, {{-1, 0, 0}, 270}, {{1, 1, 0}, 45}};
    const Vec3 from{2, 3, 0};
    for (const Case& c : cases) EXPECT_NEAR(KestrelSugar::AngleBetween360(from, from + c.to), c.expected, 1e-2f) << c.expected;
}

TEST_F(SmallSugarTest, AngleBetween360OfTransformsNeedsBoth) {
    SceneObject& a = Make("A");
    SceneObject& b = Make("B");
    b.transform().SetPosition({5, 0, 0});
    EXPECT_NEAR(KestrelSugar::AngleBetween360(&a.transform(), &b.transform()), 90, 1e-2f);
    // Caught by hand instead of with EXPECT_THROW because the text matters too: it names the
    // function, not the missing parameter.
    try {
        KestrelSugar::AngleBetween360(&a.transform(), nullptr);
        ADD_FAILURE() << "no error";
    } catch (const NullArgumentError& e) {
        EXPECT_STREQ(e.what(), "AngleBetween360");
    }
}

TEST_F(SmallSugarTest, KillTo0ReturnsTheTargetToItsStartWithoutCompleting) {
    SceneObject& o = Make("Mover");
    int completed = 0;
    Tweening::Tween t = Tweening::Move(o.transform(), {10, 0, 0}, 1).SetEase(Tweening::Ease::Linear);
    t.OnComplete([&] { ++completed; });
    Frames(30);
    // Makes sure the mover has left its start, otherwise the return to 0 would prove nothing.
    ASSERT_GT(o.transform().position().x, 1);
    Tweening::Tween left = KestrelSugar::KillTo0(t);
    EXPECT_FALSE(left.IsActive());
    // The caller's own handle goes inactive along with the returned one, since both refer to the
    // same tween.
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(o.transform().position().x, 0, 1e-4f);
    // The further frames show that the killed tween neither moves the object again nor completes
    // late.
    Frames(60);
    EXPECT_NEAR(o.transform().position().x, 0, 1e-4f);
    EXPECT_EQ(completed, 0);
    // A handle without a tween is accepted and comes back inactive.
    EXPECT_FALSE(KestrelSugar::KillTo0(Tweening::Tween{}).IsActive());
}

TEST_F(SmallSugarTest, Vector3ClassWritesOneComponentBack) {
    SceneObject& parent = Make("Parent");
    parent.transform().SetPosition({1, 1, 1});
    SceneObject& child = Make("Child", &parent.transform());
    child.transform().SetLocalPosition({1, 2, 3});

    // The child's world position is parent (1, 1, 1) plus local (1, 2, 3), which is (2, 3, 4).
    auto world = Vector3ClassSugar::Position(&child.transform());
    EXPECT_FLOAT_EQ(world.y(), 3);
    // Only y changes in world space, giving (2, 10, 4). The local position becomes (1, 9, 3),
    // which is why the next check, after x is set to -1, expects a y of 9.
    world.SetY(10);
    EXPECT_EQ(child.transform().position(), (Vec3{2, 10, 4}));
    auto local = Vector3ClassSugar::LocalPosition(&child.transform());
    local.SetX(-1);
    EXPECT_EQ(child.transform().localPosition(), (Vec3{-1, 9, 3}));
    auto euler = Vector3ClassSugar::LocalEuler(&child.transform());
    euler.SetY(90);
    EXPECT_NEAR(child.transform().localEulerAngles().y, 90, 1e-3f);
    auto body = Vector3ClassSugar::Velocity(child.Add<RigidBody>());
    body.SetZ(4);
    EXPECT_FLOAT_EQ(body.z(), 4);
    EXPECT_FLOAT_EQ(child.Get<RigidBody>()->velocity().z, 4);

    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one list.
    for (auto make : {+[] { Vector3ClassSugar::Position(nullptr); }, +[] { Vector3ClassSugar::Euler(nullptr); },
                      +[] { Vector3ClassSugar::Velocity(nullptr); }}) {
        try {
            make();
            ADD_FAILURE() << "no error";
        } catch (const NullArgumentError& e) {
            EXPECT_STREQ(e.what(), "target");
        }
    }
    // The wrapper looks its target up at each read, so using it after the object is destroyed
    // throws instead of returning an old value.
    DestroyNow(&child);
    EXPECT_THROW(world.x(), NullHandleError);
}

TEST_F(SmallSugarTest, ChildListsAndClearingAtOnce) {
    SceneObject& root = Make("Root");
    EXPECT_EQ(TransformSugar::GetLastChild(root.transform()), nullptr);
    Ptr<SceneObject> a(&Make("A", &root.transform()));
    Ptr<SceneObject> b(&Make("B", &root.transform()));
    Ptr<SceneObject> grandchild(&Make("G", &b->transform()));
    // Only direct children are listed, in the order they were added; the grandchild is not among
    // them.
    EXPECT_EQ(TransformSugar::GetChildTransforms(root.transform()),
              (std::vector<Transform*>{&a->transform(), &b->transform()}));
    EXPECT_EQ(TransformSugar::GetLastChild(root.transform()), &b->transform());
    TransformSugar::ClearChildren(root.transform());
    // Gone before the frame ends.
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(grandchild, nullptr);
    EXPECT_EQ(root.transform().childCount(), 0);
}

TEST_F(SmallSugarTest, LanternTestsIndicesAndTime) {
    const std::vector<int> three{1, 2, 3};
    EXPECT_FALSE(LanternSugar::IsIndexOut(2, three));
    EXPECT_TRUE(LanternSugar::IsIndexOut(3, three));
    EXPECT_FALSE(LanternSugar::IsIndexOut(-1, three));
    // Puts the clock at about 3 s. The 2.9 below leaves room for rounding in the summed steps, and
    // the current time itself already counts as passed.
    Frames(30, 0.1);
    EXPECT_TRUE(LanternSugar::IsTimePassed(Time::Now()));
    EXPECT_TRUE(LanternSugar::IsTimePassed(2.9f));
    EXPECT_FALSE(LanternSugar::IsTimePassed(Time::Now() + 0.01f));
}

TEST(OrchardSugar, ChancesAndCoins) {
    // A fixed seed makes the counts below the same on every run.
    Random::Seed(11);
    int yes = 0, heads = 0;
    for (int i = 0; i < 10000; ++i) {
        // A chance of 1 must hold for every draw, so it is asked for in each of the 10000 rounds.
        EXPECT_TRUE(OrchardSugar::Yes(1));
        EXPECT_FALSE(OrchardSugar::No(1));
        yes += OrchardSugar::Yes(0.25f);
        heads += OrchardSugar::FlipCoin();
        const Vec3 p = OrchardSugar::RandomPointInsideBoxY0(2, false);
        ASSERT_TRUE(p.y == 0 && p.x >= 0 && p.x <= 2 && p.z >= 0 && p.z <= 2);
    }
    // The margins are wide: for 10000 draws the standard deviation is about 43 at a chance of 0.25
    // and 50 at 0.5, so 250 and 300 are each close to six of them.
    EXPECT_NEAR(yes, 2500, 250);
    EXPECT_NEAR(heads, 5000, 300);
    EXPECT_EQ(OrchardSugar::Abs(-3), 3);
    EXPECT_EQ(OrchardSugar::Abs(-2.5f), 2.5f);
}

TEST_F(SmallSugarTest, RandomPushesGoTowardsTheTarget) {
    SceneObject& ball = Make("Ball");
    auto* body = ball.Add<RigidBody>();
    body->SetUseGravity(false);
    body->SetMass(2);
    SceneObject& target = Make("Target");
    target.transform().SetPosition({0, 0, 10});
    Random::Seed(8);
    // Ranges with equal ends leave nothing to chance in the strengths. The velocity is read
    // without running a frame, so the push must act at once.
    OrchardSugar::AddForceAndTorque(*body, target.transform(), {4, 4}, {1, 1});
    // An impulse of 4 on a mass of 2, straight at the target.
    EXPECT_NEAR(body->velocity().z, 2, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 0, 1e-3f);
    EXPECT_GT(body->angularVelocity().Length(), 0);
}

TEST(RangeCurve, ComputeReadsTheCurveOverTheRange) {
    RangeCurve r;
    r.factor = 2;
    // The curve rises 5 per unit. The input 6 lies halfway between 4 and 8, and 0.5 * 5 * 2 = 5.
    // Inputs outside the range, 3 and 9, are held to its ends.
    r.curve = AnimationCurve::Linear(0, 0, 2, 10);
    r.range = {8, 4};  // either order
    EXPECT_EQ(r.Min(), 4);
    EXPECT_EQ(r.Max(), 8);
    EXPECT_FLOAT_EQ(r.Compute(3), 0);        // curve(0) * 2
    EXPECT_FLOAT_EQ(r.Compute(9), 10);       // curve(1) * 2
    EXPECT_FLOAT_EQ(r.Compute(6), 5);        // curve(0.5 * 2)
    r.range = {5, 5};
    EXPECT_FLOAT_EQ(r.Compute(5), 0);        // an empty range reads its start
}

}  // namespace
