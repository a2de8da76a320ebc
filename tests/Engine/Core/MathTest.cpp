/*
 * Pins down the conventions of the maths, text and transform code: angles in degrees, +Z as
 * forward, and rotations that combine right to left. The plain tests need no scene and compare
 * vectors through ExpectVec, while the TransformTest cases build real objects through the fixture.
 * Several cases feed in degenerate values, such as a zero direction or an empty range, to fix a
 * defined answer. The transform tests are sequences, so each step starts from the pose or order
 * that the earlier ones left.
 */
#include <gtest/gtest.h>

#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

void ExpectVec(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(MathTest, EulerAnglesApplyZThenXThenYAndRoundTrip) {
    // Yaw 90 turns forward (+Z) to +X; pitch 90 turns forward to -Y (down).
    ExpectVec(Quat::FromEuler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    ExpectVec(Quat::FromEuler(90, 0, 0) * Vec3::Forward(), Vec3::Down());
    ExpectVec(Quat::FromEuler(0, 0, 90) * Vec3::Right(), Vec3::Up());
    // Z first, then X, then Y.
    Quat q = Quat::FromEuler(30, 60, 45);
    Quat manual = Quat::FromAxisAngle(Vec3::Up(), 60) * Quat::FromAxisAngle(Vec3::Right(), 30) *
                  Quat::FromAxisAngle(Vec3::Forward(), 45);
    // A quaternion and its negation are the same rotation, so a dot of 1 or -1 counts as equal.
    EXPECT_NEAR(std::fabs(Quat::Dot(q, manual)), 1.0f, 1e-5f);

    // A pitch of 270 is straight up, where yaw and roll turn about the same axis and many angle
    // triples give one rotation. The loop therefore compares rotations, not angles.
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{270, 180, 0}, Vec3{0, 359, 0}, Vec3{45, 0, 300}, Vec3{80, 200, 10}}) {
        Quat a = Quat::FromEuler(e);
        Quat b = Quat::FromEuler(a.Euler());
        EXPECT_NEAR(std::fabs(Quat::Dot(a, b)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    }
    ExpectVec(Quat::FromEuler(10, 20, 30).Euler(), {10, 20, 30}, 1e-3f);
}

TEST(MathTest, LookingBetweenRotateTowardAndAngles) {
    Quat look = Quat::Looking({1, 0, 1});
    ExpectVec(look * Vec3::Forward(), Vec3{1, 0, 1}.Normalized());
    ExpectVec(look * Vec3::Up(), Vec3::Up());
    EXPECT_EQ(Quat::Looking(Vec3::Zero()), Quat::Identity());
    ExpectVec(Quat::Between(Vec3::Forward(), Vec3::Up()) * Vec3::Forward(), Vec3::Up());
    // Opposite vectors have a zero cross product, which gives no axis, so this half turn needs a
    // perpendicular axis from elsewhere.
    ExpectVec(Quat::Between(Vec3::Forward(), Vec3::Back()) * Vec3::Forward(), Vec3::Back());

    Quat from = Quat::Identity(), to = Quat::FromEuler(0, 90, 0);
    EXPECT_NEAR(Quat::Angle(from, to), 90, 1e-3f);
    EXPECT_NEAR(Quat::Angle(from, Quat::RotateToward(from, to, 30)), 30, 1e-3f);
    EXPECT_NEAR(Quat::Angle(to, Quat::RotateToward(from, to, 200)), 0, 1e-3f);
    EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), Vec3::Right()), 90, 1e-4f);
    EXPECT_NEAR(Quat::Angle(Quat::Slerp(from, to, 0.5f), to), 45, 1e-3f);
}

TEST(MathTest, ScalarHelpers) {
    EXPECT_EQ(Math::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Math::Lerp(0, 10, 2), 10);
    EXPECT_EQ(Math::LerpUnclamped(0, 10, 2), 20);
    EXPECT_EQ(Math::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Math::InverseLerp(2, 2, 3), 0.0f);
    EXPECT_EQ(Math::Approach(0, 10, 3), 3);
    EXPECT_EQ(Math::Approach(9, 10, 3), 10);
    // Repeat wraps -1 up into the range from 0 to 3, where a plain remainder would stay negative.
    // PingPong runs 3 up and 1 back for 4, which lands on 2.
    EXPECT_NEAR(Math::Repeat(-1, 3), 2, 1e-6f);
    EXPECT_NEAR(Math::PingPong(4, 3), 2, 1e-6f);
    EXPECT_EQ(Math::Sign(0), 1);
    EXPECT_EQ(Math::Sign(-2), -1);
    EXPECT_TRUE(Math::NearlyEqual(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Math::NearlyEqual(1.0f, 1.001f));
    EXPECT_NEAR(Math::DeltaAngle(350, 10), 20, 1e-4f);
}

TEST(MathTest, DampTowardsConvergesWithoutOvershootAndTakesAZeroSmoothingTime) {
    float v = 0, x = 0;
    for (int i = 0; i < 600; ++i) {
        x = Math::DampTowards(x, 10, v, 0.3f, Math::Infinity, 1.0f / 60);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10, 1e-3f);
    float v2 = 0;
    float y = Math::DampTowards(0, 5, v2, 0, Math::Infinity, 0.1f);
    // Dividing by a smoothing time of zero would give infinity or NaN, hence the check before the
    // value itself.
    EXPECT_TRUE(std::isfinite(y));
    EXPECT_NEAR(y, 5, 1e-3f);
    Vec3 vel;
    Vec3 p = Math::DampTowards(Vec3::Zero(), {1, 2, 3}, vel, 0, Math::Infinity, 0.1f);
    ExpectVec(p, {1, 2, 3}, 1e-3f);
}

TEST(MathTest, RaysPlanesAndBoxes) {
    Plane ground(Vec3::Up(), Vec3{0, 1, 0});
    Ray down({0, 5, 0}, {0, -2, 0});
    auto t = ground.Cast(down);
    ASSERT_TRUE(t);
    // From y 5 to the plane at y 1 is 4. The direction has length 2, so a result of 4 and not 2
    // shows that the distance is measured in world units.
    EXPECT_NEAR(*t, 4, 1e-5f);
    ExpectVec(down.At(*t), {0, 1, 0});
    EXPECT_FALSE(ground.Cast(Ray({0, 5, 0}, {0, 1, 0})));
    EXPECT_FALSE(ground.Cast(Ray({0, 5, 0}, {1, 0, 0})));

    Box3 b({0, 0, 0}, {0, 0, 0});
    b.GrowToInclude(Vec3{10, 0, 0});
    b.GrowToInclude(Vec3{1, 2, -4});
    // The box began as a point at the origin, so it now runs from (0, 0, -4) to (10, 2, 0), which
    // has this middle.
    ExpectVec(b.center, {5, 1, -2});
    ExpectVec(b.Size(), {10, 2, 4});
}

TEST(MathTest, NumberTextIsTheShortestRoundTripForm) {
    struct Case {
        double v;
        const char* text;
    };
    for (Case c : {Case{58, "58"}, Case{1.5, "1.5"}, Case{-0.25, "-0.25"}, Case{0, "0"}, Case{0.1, "0.1"},
                   Case{1e6, "1000000"}}) {
        EXPECT_EQ(Text::Number(c.v), c.text);
    }
    // Widened to double, 0.1f is about 0.1000000015, so the float needs the shortest text for its
    // own precision.
    EXPECT_EQ(Text::Number(0.1f), "0.1");
    EXPECT_EQ(Text::Number(12), "12");
    EXPECT_EQ(Text::Format("{0} can't go after {1}", "WinState", "LoseState"), "WinState can't go after LoseState");
    // {1} gives 2.5 and {0} gives 1, which join to 2.51. Doubled braces come out single, and {2},
    // which has no argument, stays as written.
    EXPECT_EQ(Text::Format("{1}{0}{{x}}{2}", 1, 2.5), "2.51{x}{2}");
}

class TransformTest : public TestSupport::EngineTest {};

TEST_F(TransformTest, WorldAndLocalFollowTheHierarchy) {
    auto& parent = Make("P");
    auto& child = Make("C", &parent.transform());
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    // Scale takes (0, 0, 1) to (0, 0, 2), yaw 90 turns that to (2, 0, 0), and the parent's
    // position adds 10.
    ExpectVec(child.transform().position(), {12, 0, 0});
    ExpectVec(child.transform().forward(), Vec3::Right());
    ExpectVec(child.transform().lossyScale(), {2, 2, 2});
    ExpectVec(parent.transform().ToLocal(child.transform().position()), {0, 0, 1});

    // The child itself isn't touched, yet its version must rise, so that code comparing versions
    // notices a move by a parent.
    uint32_t v = child.transform().version();
    parent.transform().Move({0, 1, 0}, Space::World);
    EXPECT_GT(child.transform().version(), v);
    ExpectVec(child.transform().position(), {12, 1, 0});

    child.transform().SetParent(nullptr, true);
    ExpectVec(child.transform().position(), {12, 1, 0});
    ExpectVec(child.transform().lossyScale(), {2, 2, 2});
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(TransformTest, MovesTurnsFacingAndDegenerateInputs) {
    auto& o = Make("O");
    Transform& t = o.transform();
    t.SetEulerAngles({0, 90, 0});
    t.Move({0, 0, 1});  // own axes: forward is +X now
    ExpectVec(t.position(), {1, 0, 0});
    t.Move({0, 0, 1}, Space::World);
    ExpectVec(t.position(), {1, 0, 1});
    t.Turn({0, 90, 0});
    ExpectVec(t.forward(), Vec3::Back());
    Quat before = t.rotation();
    // Neither call yields a direction: one vector is zero and the other target is the object's own
    // position. The rotation must stay exactly as it was.
    t.SetForward(Vec3::Zero());
    t.Face(t.position());
    EXPECT_EQ(t.rotation(), before);
    t.Face({1, 0, 10});
    ExpectVec(t.forward(), Vec3::Forward());
}

TEST_F(TransformTest, HierarchyQueriesAndSiblingOrder) {
    auto& root = Make("Root");
    auto& a = Make("A", &root.transform());
    auto& b = Make("B", &root.transform());
    Make("Deep", &b.transform());
    EXPECT_EQ(root.transform().Find("B/Deep")->sceneObject().name(), "Deep");
    EXPECT_EQ(root.transform().Find("B/None"), nullptr);
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().siblingIndex(), 1);
    EXPECT_THROW(root.transform().GetChild(5), IndexError);
    // A is below root, so this would close a loop in the hierarchy.
    EXPECT_THROW(root.transform().SetParent(&a.transform()), InvalidOperationError);
    EXPECT_TRUE(b.transform().Find("Deep")->IsChildOf(root.transform()));
}

TEST_F(TransformTest, RootsKeepTheirOrderThroughRemovalsReparentingAndSiblingMoves) {
    std::vector<SceneObject*> made;
    for (int i = 0; i < 8; ++i) made.push_back(&Make("R" + std::to_string(i)));
    auto names = [&] {
        std::string out;
        for (SceneObject* r : scene().roots()) out += r->name() + " ";
        return out;
    };
    DestroyNow(made[1]);
    DestroyNow(made[7]);  // the last one
    made[4]->transform().SetParent(&made[0]->transform());
    EXPECT_EQ(names(), "R0 R2 R3 R5 R6 ");
    EXPECT_EQ(made[5]->transform().siblingIndex(), 3);
    // R6 moves to index 1 and R2 goes, leaving R0 R6 R3 R5; R4 then joins at the end.
    made[6]->transform().SetSiblingIndex(1);
    DestroyNow(made[2]);
    made[4]->transform().SetParent(nullptr);  // back at the end
    auto& late = Make("Late");
    EXPECT_EQ(names(), "R0 R6 R3 R5 R4 Late ");
    EXPECT_EQ(late.transform().siblingIndex(), 5);
    EXPECT_EQ(Scene::FindByName("R5"), made[5]);
    made[3]->transform().SetAsFirstSibling();
    EXPECT_EQ(names(), "R3 R0 R6 R5 R4 Late ");
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivatesInTree) {
    auto& off = Make("Off", nullptr, false);
    auto& o = Make("O");
    EXPECT_TRUE(o.IsActiveInTree());
    o.transform().SetParent(&off.transform());
    EXPECT_FALSE(o.IsActiveInTree());
    EXPECT_TRUE(o.IsActiveSelf());
}

}  // namespace
