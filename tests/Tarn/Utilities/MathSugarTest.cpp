/*
 * Checks math shortcuts for clamping, angles, distances, nearest-element search, averages and
 * turning about the vertical. The pure value functions are tested without an engine, while those
 * working on transforms place objects at simple coordinates so that the expected distances can be
 * worked out by hand. Boundaries get particular attention: exact range limits, ties, empty
 * collections and destroyed elements. The nearest-element search changes its result type with the
 * element type it is given.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "Engine/Core/Error.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/Collider.h"
#include "Tarn/Gameplay/Player.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/Utilities/MathSugar.h"

using namespace Engine;
using Tarn::Utilities::MathSugar;

namespace MathSugarFixture {
class Loot : public Component {};
}  // namespace MathSugarFixture

using MathSugarFixture::Loot;

namespace {

class MathSugarTest : public TarnTests::TarnTest {
protected:
    // Makes a named object at a world position and returns its transform; further components are
    // added through sceneObject().
    Transform& At(const std::string& name, Vec3 p) {
        SceneObject& o = Make(name);
        o.transform().SetPosition(p);
        return o.transform();
    }
};

// Plain TEST under its own suite name, because GoogleTest does not allow mixing it with the
// fixture's TEST_F in one suite.
TEST(MathSugarValues, ClampsLimitsAndRanges) {
    EXPECT_EQ(MathSugar::Clamp(5, 0, 3), 3);
    EXPECT_EQ(MathSugar::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(MathSugar::Clamp(2.5f, Vec2{0, 2}), 2.0f);
    // The limit applies to each component's size and keeps its sign: -5 with limit 2 becomes -2,
    // while 0.5 is already within 3.
    EXPECT_EQ(MathSugar::SignedClamp(Vec3{5, -5, 0.5f}, Vec3{1, 2, 3}), (Vec3{1, -2, 0.5f}));
    EXPECT_EQ(MathSugar::SignedClamp(-4.0f, 3.0f), -3.0f);
    EXPECT_EQ(MathSugar::LimitMax(4, 3), 3);
    EXPECT_EQ(MathSugar::LimitMin(4.0f, 6.0f), 6.0f);
    EXPECT_EQ(MathSugar::Max(Vec2{-1, -3}), -1.0f);
    // Both ends are included.
    EXPECT_TRUE(MathSugar::Between(3, 3, 5));
    EXPECT_TRUE(MathSugar::Between(5, 3, 5));
    EXPECT_FALSE(MathSugar::Between(6, 3, 5));
    // The result starts at the larger end, whichever order the ends come in.
    EXPECT_EQ(MathSugar::FactorRange(0, 2, 5), 5.0f);
    // The larger end plus the factor times the width: 5 + 1 * (5 - 2) = 8. In the same way 0.5
    // over 0 to 4 gives 4 + 0.5 * 4 = 6.
    EXPECT_EQ(MathSugar::FactorRange(1, 2, 5), 8.0f);
    EXPECT_EQ(MathSugar::FactorRange(1, 5, 2), 8.0f);
    EXPECT_EQ(MathSugar::FactorRange(0.5f, 0, 4), 6.0f);
    EXPECT_EQ(MathSugar::SetY({1, 2, 3}, 9), (Vec3{1, 9, 3}));
}

TEST(MathSugarValues, Angle360IsCounterClockwiseFromTheFirstToTheSecond) {
    struct Case {
        Vec2 p1, p2, o;
        float expected;
    };
    // Each angle is the direction of p2 minus that of p1, both seen from o and wrapped to 0 up to
    // 360. In the first case p1 points to 90 degrees and p2 to 0, so -90 becomes 270.
    const Case cases[] = {
        {{0, 1}, {1, 0}, {0, 0}, 270},
        {{1, 0}, {0, 1}, {0, 0}, 90},
        {{1, 0}, {1, 0}, {0, 0}, 0},
        {{1, 0}, {-1, 0}, {0, 0}, 180},
        {{2, 0}, {1, -1}, {0, 0}, 315},
        // Seen from o = (1, 1): (2, 1) is to the right, (1, 2) above.
        {{2, 1}, {1, 2}, {1, 1}, 90},
        {{1, 2}, {2, 1}, {1, 1}, 270},
        // A zero vector has no direction.
        {{0, 0}, {1, 0}, {0, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MathSugar::Angle360(c.p1, c.p2, c.o), c.expected, 1e-3f)
            << c.p1.x << "," << c.p1.y << " -> " << c.p2.x << "," << c.p2.y;
}

TEST_F(MathSugarTest, InRangeIsStrictAndIgnoreYDropsHeight) {
    Transform& a = At("A", {0, 0, 0});
    Transform& b = At("B", {3, 0, 4});
    // A and B are 5 apart (a 3-4-5 triangle), and a distance equal to the range is outside it.
    EXPECT_FALSE(MathSugar::InRange(a, b, 5));
    EXPECT_TRUE(MathSugar::InRange(a, b, 5.001f));
    EXPECT_FALSE(MathSugar::InRange(a, Vec3{0, 2, 0}, 2));
    // Without the height difference of 100 only 1 along z remains, which is within 2.
    EXPECT_TRUE(MathSugar::InRangeIgnoreY(a, Vec3{0, 100, 1}, 2));
    EXPECT_FALSE(MathSugar::InRangeIgnoreY(a, b, 5));
    EXPECT_FLOAT_EQ(MathSugar::DistanceTo(a, b), 5);
}

TEST_F(MathSugarTest, ClosestTakesTheSmallestDistanceAndTheEarlierOnTies) {
    Transform& from = At("From", {0, 0, 0});
    Transform& left = At("Left", {-2, 0, 0});
    Transform& right = At("Right", {2, 0, 0});
    Transform& far = At("Far", {0, 9, 0});
    Transform& near = At("Near", {0, 0, 1});
    // Left and Right are both 2 away, so list order decides; the next line swaps them and expects
    // the other one.
    EXPECT_EQ(MathSugar::Closest(from, std::vector<Transform*>{&far, &left, &right}), &left);
    EXPECT_EQ(MathSugar::Closest(from, std::vector<Transform*>{&far, &right, &left}), &right);
    EXPECT_EQ(MathSugar::Closest(from, std::array<Transform*, 4>{&far, &right, &near, &left}), &near);
    EXPECT_EQ(MathSugar::Closest(from, std::vector<Transform*>{&far}), &far);

    // Components as plain components answer with the transform; typed ones with the element.
    auto* farLoot = far.sceneObject().Add<Loot>();
    auto* nearLoot = near.sceneObject().Add<Loot>();
    // The element type selects the result: a list of Component* gives the Transform of the
    // nearest, a list of Loot* gives the Loot itself.
    EXPECT_EQ(MathSugar::Closest(from, std::vector<Component*>{farLoot, nearLoot}), &near);
    EXPECT_EQ(MathSugar::Closest(from, std::vector<Loot*>{farLoot, nearLoot}), nearLoot);

    // Absent and destroyed elements are passed over.
    std::vector<Ptr<Loot>> handles{farLoot, nearLoot};
    // Near was the closest, so destroying it must move the answer on to the farther Loot instead
    // of yielding a dead handle.
    DestroyNow(&near.sceneObject());
    EXPECT_EQ(MathSugar::Closest(from, handles), farLoot);
    EXPECT_EQ(MathSugar::Closest(from, std::vector<Transform*>{nullptr, &right}), &right);

    // An empty collection is an error, unlike a list in which some elements are absent.
    EXPECT_THROW(MathSugar::Closest(from, std::vector<Transform*>{}), Engine::IndexError);
    EXPECT_THROW(MathSugar::Closest(from, std::vector<Component*>{}), Engine::IndexError);
}

TEST_F(MathSugarTest, ClosestOfTypeCountsOnlyCollidersWhoseObjectCarriesTheType) {
    Transform& from = At("From", {0, 0, 0});
    auto collider = [&](const std::string& name, Vec3 p, bool loot) {
        Transform& t = At(name, p);
        auto* c = t.sceneObject().Add<Collider>();
        if (loot) t.sceneObject().Add<Loot>();
        return c;
    };
    Collider* plainNear = collider("PlainNear", {1, 0, 0}, false);
    Collider* lootMid = collider("LootMid", {3, 0, 0}, true);
    Collider* lootFar = collider("LootFar", {5, 0, 0}, true);
    // The plain collider at distance 1 is nearest but has no Loot, so the one at 3 wins over the
    // one at 5. The result is the Loot component, not the collider.
    EXPECT_EQ(MathSugar::ClosestOfType<Loot>(from, std::vector<Collider*>{lootFar, plainNear, lootMid}),
              lootMid->sceneObject().Get<Loot>());
    // A filled list without a match gives null; a list with no elements throws.
    EXPECT_EQ(MathSugar::ClosestOfType<Loot>(from, std::vector<Collider*>{plainNear}), nullptr);
    EXPECT_THROW(MathSugar::ClosestOfType<Loot>(from, std::vector<Collider*>{}), Engine::IndexError);
}

TEST_F(MathSugarTest, AveragesAnglesAndYawOnlyLooks) {
    Transform& a = At("A", {0, 0, 0});
    Transform& b = At("B", {2, 4, -6});
    std::vector<Transform*> both{&a, &b};
    EXPECT_EQ(MathSugar::AveragePosition(both), (Vec3{1, 2, -3}));
    const std::vector<Vec3> vectors{{1, 1, 1}, {3, 1, -1}};
    EXPECT_EQ(MathSugar::Average(vectors), (Vec3{2, 1, 0}));
    // No elements give the zero vector, so nothing is divided by a count of zero.
    EXPECT_EQ(MathSugar::Average(std::vector<Vec3>{}), Vec3::Zero());

    // The turn stays about the vertical even with the target far above.
    Transform& target = At("Target", {5, 50, 0});
    // Ignoring the height, the target lies along +x, a yaw of 90 degrees. The extra 90 in the next
    // call adds to that and gives 180.
    MathSugar::LookAtOnlyY(a, target);
    EXPECT_NEAR(a.forward().x, 1, 1e-4f);
    EXPECT_NEAR(a.forward().y, 0, 1e-4f);
    MathSugar::LookAtOnlyY(a, target, 90);
    EXPECT_NEAR(a.eulerAngles().y, 180, 1e-3f);
    MathSugar::LookAtOnlyY(a, Vec3{0, -7, -3});
    EXPECT_NEAR(a.forward().z, -1, 1e-4f);
    EXPECT_NEAR(a.forward().y, 0, 1e-4f);

    // Clears the turns made above, so that the expected vector depends only on the angle passed
    // in.
    a.SetRotation(Quat::Identity());
    const Vec3 turned = MathSugar::AngleToVector({0, 90, 0}, a);
    EXPECT_NEAR(turned.x, 1, 1e-4f);
    EXPECT_NEAR(turned.z, 0, 1e-4f);
}

TEST_F(MathSugarTest, DistanceToPlayerNeedsAPlayer) {
    Transform& a = At("A", {0, 0, 0});
    // Has to run before Hero is created, while the scene holds no Player.
    EXPECT_THROW(MathSugar::DistanceToPlayer(a), Engine::NotFoundError);
    SceneObject& hero = Make("Hero");
    hero.Add<Tarn::Player>();
    hero.transform().SetPosition({0, 0, 7});
    EXPECT_FLOAT_EQ(MathSugar::DistanceToPlayer(a), 7);
}

}  // namespace
