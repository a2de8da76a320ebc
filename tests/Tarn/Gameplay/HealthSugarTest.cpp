/*
 * Checks delayed kills that go through a Health when one is found and otherwise destroy the target
 * outright. The two routes run on different clocks: a kill through Health waits in real time, a
 * plain destruction in game time, so the tests change the time scale to tell them apart. The
 * search covers the target itself and, on request, its children and parents. Checks are placed
 * just before and just after a delay ends, and Ptr handles show whether an object still exists.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Tarn/Gameplay/Health.h"
#include "Tarn/Gameplay/HealthSugar.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;
using Tarn::Gameplay::Health;
using Tarn::Utilities::HealthSugar;

namespace {

// An exact binary fraction, so a delay of 0.5 s is 16 frames and one of 1 s is 32, with no
// rounding drift.
constexpr double kFrame = 1.0 / 32;

class HealthSugarTest : public TarnTests::TarnTest {
protected:
    // The time scale is global. Restoring it in the destructor keeps a slowed or stopped clock
    // from reaching the next test, even when an assertion ends the body early.
    ~HealthSugarTest() override { Time::SetScale(1); }

    // The object is switched off while the component is added, so that the maximum is set before
    // the Health becomes active. Each Health made here reports to the same death counter.
    Health* AddHealth(SceneObject& o, float maxPoints = 10) {
        o.SetActive(false);
        auto* h = o.Add<Health>();
        h->_maxPoints = maxPoints;
        o.SetActive(true);
        h->Died.Add(&died, [this] { ++died; });
        return h;
    }
    void Frames(int n) { TarnTest::Frames(n, kFrame); }

    // Shared by the test's Health components, so a loop over several cases has to set it back to
    // 0.
    int died = 0;
};

TEST_F(HealthSugarTest, KillFindsTheHealthOrDestroysTheTarget) {
    enum class Where { Own, Child, Parent, Nowhere };
    struct Case {
        const char* name;
        Where where;
        bool checkHierarchy;
        bool throughHealth;  // else the target is simply destroyed
    };
    const Case cases[] = {
        {"own health", Where::Own, false, true},
        {"own health, hierarchy too", Where::Own, true, true},
        {"a child's health", Where::Child, true, true},
        {"a parent's health", Where::Parent, true, true},
        {"a child's health without the search", Where::Child, false, false},
        {"a parent's health without the search", Where::Parent, false, false},
        {"no health anywhere", Where::Nowhere, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        died = 0;
        SceneObject& parent = Make("Parent");
        SceneObject& target = Make("Target", &parent.transform());
        SceneObject& child = Make("Child", &target.transform());
        Health* health = nullptr;
        if (c.where == Where::Own) health = AddHealth(target);
        if (c.where == Where::Child) health = AddHealth(child);
        if (c.where == Where::Parent) health = AddHealth(parent);
        // These handles turn null when their object is destroyed, so they can be tested after the
        // kill, when the plain references may no longer be used.
        Ptr<SceneObject> targetPtr(&target), parentPtr(&parent);

        HealthSugar::Kill(&target, &parent, 0.5f, c.checkHierarchy);
        // Fifteen frames stop one short of the 16 that make up the delay. The two frames further
        // down carry the time past it.
        Frames(15);
        EXPECT_EQ(died, 0);
        EXPECT_NE(targetPtr, nullptr);
        // The pointer is null when no Health was made, so it is read only in the cases that have
        // one.
        if (c.throughHealth) {
            EXPECT_GT(health->CurrentPoints(), 0);
        }
        Frames(2);
        EXPECT_EQ(died, c.throughHealth ? 1 : 0);
        // A death removes the Health's own object (a parent takes the target with it); a plain
        // destruction removes the target.
        const bool targetGone = !c.throughHealth || c.where != Where::Child;
        // If the child's Health dies, only the child goes and the target stays. In the other cases
        // the target goes, either directly or along with its parent.
        EXPECT_EQ(targetPtr == nullptr, targetGone);
        // The parent survives unless the kill went through its own Health. Removing it keeps
        // objects from piling up between cases.
        if (parentPtr) DestroyNow(parentPtr.Get());
    }
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

TEST_F(HealthSugarTest, ObjectsWithoutHealthAreDestroyedAfterTheDelayInGameTime) {
    Ptr<SceneObject> now(&Make("Now"));
    Ptr<SceneObject> later(&Make("Later"));
    Ptr<SceneObject> killed(&Make("Killed"));
    HealthSugar::KillSelf(now.Get());
    HealthSugar::KillSelf(later.Get(), 1, true);
    HealthSugar::Kill(killed.Get(), now.Get(), 0.5f);
    HealthSugar::KillSelf(nullptr, 1);
    // At full speed this frame adds 0.25 s of game time. It is enough for the kill without a
    // delay, but leaves the 0.5 s one halfway.
    TarnTest::Frames(1, 0.25);
    EXPECT_FALSE(now);
    EXPECT_TRUE(later);
    EXPECT_TRUE(killed);
    // Half speed: each frame of 0.25 s is 0.125 s of game time.
    Time::SetScale(0.5f);
    TarnTest::Frames(1, 0.25);
    EXPECT_TRUE(killed);  // 0.375
    TarnTest::Frames(1, 0.25);
    EXPECT_FALSE(killed);  // 0.5
    // Three half-speed frames take game time from 0.5 to 0.875, one frame short of the delay of 1.
    TarnTest::Frames(3, 0.25);
    EXPECT_TRUE(later);  // 0.875
    TarnTest::Frames(1, 0.25);
    EXPECT_FALSE(later);  // 1.0
    // The call with a null target above must leave no log entry of any level.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(HealthSugarTest, AHealthDiesOnRealTimeAnythingElseOnGameTime) {
    Time::SetScale(0.5f);
    SceneObject& withHealth = Make("WithHealth");
    AddHealth(withHealth);
    SceneObject& plain = Make("Plain");
    Ptr<SceneObject> a(&withHealth), b(&plain);
    // Both get the same delay, but at half speed the Health needs 32 frames and the plain object
    // 64. The checks below fall at 31, 33, 62 and 66 frames.
    HealthSugar::KillSelf(&withHealth, 1);
    HealthSugar::KillSelf(&plain, 1);

    Frames(31);
    EXPECT_NE(a, nullptr);
    Frames(2);  // one real second
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(died, 1);
    EXPECT_NE(b, nullptr);
    Frames(29);
    EXPECT_NE(b, nullptr);
    Frames(4);  // one second of game time is two real ones
    EXPECT_EQ(b, nullptr);

    // Time standing still holds the destruction, not the kill through a Health.
    Time::SetScale(0);
    SceneObject& frozen = Make("Frozen");
    AddHealth(frozen);
    SceneObject& frozenPlain = Make("FrozenPlain");
    Ptr<SceneObject> c(&frozen), d(&frozenPlain);
    HealthSugar::KillSelf(&frozen, 0.25f);
    HealthSugar::KillSelf(&frozenPlain, 0.25f);
    // In real time 0.25 s is 8 frames, so 20 are plenty for the Health, while game time does not
    // move at all.
    Frames(20);
    EXPECT_EQ(c, nullptr);
    EXPECT_NE(d, nullptr);
}

TEST_F(HealthSugarTest, TheKillAlwaysKills) {
    // The points left above a lowered maximum: a hit of the maximum alone would leave it alive.
    SceneObject& a = Make("Lowered");
    Health* lowered = AddHealth(a, 10);
    // Lowering the maximum leaves the 10 points as they are, so a hit of 4 would leave 6.
    lowered->SetMaxPoints(4);
    HealthSugar::KillSelf(&a);
    // The maximum is read when the delay ends.
    SceneObject& b = Make("Raised");
    Health* raised = AddHealth(b, 10);
    HealthSugar::KillSelf(&b, 0.25f);
    raised->SetMaxPoints(100);
    // By the end of the delay the Health holds 100 points. Damage fixed at the time of the call
    // would be 10 and leave 90.
    raised->Heal(90);
    Frames(10);
    EXPECT_EQ(died, 2);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

TEST_F(HealthSugarTest, ANonPositiveMaximumFailsWithTheDamageMessage) {
    SceneObject& o = Make("Broken");
    Health* health = AddHealth(o, 10);
    // Only the maximum becomes 0 and the current points stay at 10. The kill then reaches Health's
    // own check, which rejects damage that is not positive.
    health->MaxPoints(0);
    HealthSugar::KillSelf(&o);
    Frames(2);
    // The failure shows up as a single logged exception, and the Health keeps its points and stays
    // alive.
    EXPECT_EQ(log.Count(LogLevel::Exception, "Damage points should be positive!"), 1);
    EXPECT_EQ(health->CurrentPoints(), 10);
    EXPECT_EQ(died, 0);
}

TEST_F(HealthSugarTest, ATargetDestroyedBeforeTheDelayIsLeftAlone) {
    SceneObject& o = Make("Gone");
    AddHealth(o);
    SceneObject& parent = Make("Parent");
    SceneObject& child = Make("Child", &parent.transform());
    AddHealth(parent);
    HealthSugar::KillSelf(&o, 0.5f);
    // Destroying the parent takes away both the target and the Health found for it, so neither may
    // be touched when the delay ends.
    HealthSugar::KillSelf(&child, 0.5f, true);  // the found Health is the parent's
    DestroyNow(&o);
    DestroyNow(&parent);
    // Forty frames are 1.25 s, well past both delays, so a kill still pending would have run by
    // now.
    Frames(40);
    EXPECT_EQ(died, 0);
    EXPECT_TRUE(log.Entries().empty());

    HealthSugar::KillSelf(nullptr, 1);  // nothing to kill
    Frames(40);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
