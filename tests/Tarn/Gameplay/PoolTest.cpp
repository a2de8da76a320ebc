#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Scene.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Engine/Tweening/Tweening.h"
#include "Tarn/Support/PoolFixture.h"


using namespace Engine;
using Tarn::Pool;

namespace TarnTests {
namespace {

struct GrowthCase {
    const char* name;
    int size, sizeUp;
    float lifetime;
    int spawns;
    double gap;  // seconds of real time ticked after each spawn
    // expected
    int all, waiting, growths;
    int failingSpawn;  // index of the first spawn that fails, -1 for none
};

void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

class PoolGrowth : public PoolTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(PoolGrowth, CopiesWaitingAndGrowth) {
    const GrowthCase& c = GetParam();
    Pool& pool = MakePool(Type("Coins", c.size, c.sizeUp, c.lifetime));
    Transform& folder = pool.transform();
    int growths = 0;
    int failedAt = -1;
    for (int i = 0; i < c.spawns && failedAt < 0; ++i) {
        size_t before = folder.childCount();
        int activeBefore = CountActive(folder);
        try {
            SceneObject& copy = pool.Spawn({float(i), 0, 0});
            EXPECT_TRUE(copy.IsActiveSelf());
            EXPECT_EQ(copy.transform().parent(), &folder);
        } catch (const EmptyError&) {
            failedAt = i;
            EXPECT_EQ(CountActive(folder), activeBefore) << "a failed spawn activates nothing";
        }
        if (size_t(folder.childCount()) > before) {
            ++growths;
            EXPECT_EQ(size_t(folder.childCount()), before + size_t(c.sizeUp)) << "spawn " << i;
        }
        if (c.gap > 0) app->Tick(c.gap);
    }
    EXPECT_EQ(failedAt, c.failingSpawn);
    EXPECT_EQ(folder.childCount(), c.all);
    EXPECT_EQ(folder.childCount() - CountActive(folder), c.waiting);
    EXPECT_EQ(growths, c.growths);
    EXPECT_EQ(pool.AllCount(), c.size) << "growth does not count";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PoolGrowth,
    ::testing::Values(
        // The sixth spawn adds sizeUp copies, hands out one and leaves the rest waiting.
        GrowthCase{"Grows", 5, 10, 0, 6, 0, 15, 9, 1, -1},
        GrowthCase{"NeverGrows", 5, 0, 0, 6, 0, 5, 0, 0, 5},
        GrowthCase{"NegativeSizeUpNeverGrows", 2, -4, 0, 3, 0, 2, 0, 0, 2},
        GrowthCase{"EmptyStartGrowsEachTime", 0, 3, 0, 7, 0, 9, 2, 3, -1},
        // Copies back from their lifetime serve the later spawns: two copies are enough.
        GrowthCase{"ReturnsFeedSpawns", 2, 10, 1, 6, 0.6, 2, 1, 0, -1},
        // The grown copies queue before the copy that comes back later.
        GrowthCase{"GrowsThenReturns", 1, 2, 1, 3, 0.6, 3, 2, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A type asking for more copies than a pool may make, or for a negative number, is refused
// before any copy is made, with the checker's reason.
TEST_F(PoolTest, ATypeBeyondTheCopyLimitFillsNothing) {
    const struct {
        const char* name;
        int size, sizeUp;
        const char* message;
    } cases[] = {
        {"Huge", 5'000'000, 10, "The pool type \"Huge\": size 5000000 is more than the 10000 copies a pool may make at once"},
        {"Fast", 4, 20'000, "The pool type \"Fast\": sizeUp 20000 is more than the 10000 copies a pool may make at once"},
        {"Negative", -3, 0, "The pool type \"Negative\": size -3 is negative; a pool starts with 0 copies or more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto* pool = Make("Pool").Add<Pool>();
        try {
            pool->Init(&Type(c.name, c.size, c.sizeUp));
            ADD_FAILURE() << "filled";
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(pool->transform().childCount(), 0u);
    }
    // At the limit it fills.
    EXPECT_EQ(MakePool(Type("Edge", 3, Tarn::PoolType::MaxCopiesPerFill)).transform().childCount(), 3u);
}

TEST_F(PoolTest, FillMakesInactiveCopiesAtThePoolUnderTheFolder) {
    Tarn::PoolType& type = Type("Coins", 3);
    SceneObject& host = Make("Host");
    host.transform().SetPosition({3, 1, 0});
    host.transform().SetEulerAngles({0, 45, 0});
    SceneObject& folder = Make("Folder");
    folder.transform().SetPosition({-5, 0, 0});
    auto* pool = host.Add<Pool>();
    pool->_spawnFolder = &folder.transform();
    pool->Init(&type);

    EXPECT_EQ(pool->Type(), &type);
    EXPECT_EQ(host.transform().childCount(), 0);
    ASSERT_EQ(folder.transform().childCount(), 3);
    for (SceneObject* copy : Children(folder.transform())) {
        EXPECT_FALSE(copy->IsActiveSelf());
        EXPECT_EQ(copy->name(), "Coin");
        EXPECT_TRUE(Math::NearlyEqual(copy->transform().position(), Vec3(3, 1, 0)));
        // Identity, not the template's nor the pool's rotation; the template's scale stays.
        EXPECT_TRUE(Quat::Angle(copy->transform().rotation(), Quat::Identity()) < 1e-3f);
        EXPECT_EQ(copy->transform().localScale(), Vec3(2, 2, 2));
        EXPECT_EQ(copy->transform().childCount(), 1);
        EXPECT_EQ(Member(*copy).poolType(), &type);
        EXPECT_EQ(Member(*copy).spawns, 0);
    }
    EXPECT_EQ(pool->ActiveCount(), 0);
    EXPECT_EQ(pool->AllCount(), 3);
    // The template is untouched.
    EXPECT_EQ(member->poolType(), nullptr);

    // An explicit size adds that many; 0 means the type's size.
    pool->Fill(2);
    pool->Fill();
    EXPECT_EQ(folder.transform().childCount(), 8);
}

TEST_F(PoolTest, CopiesComeOutInOrderAndReturnToTheTailAsTheyWere) {
    Pool& pool = MakePool(Type("Coins", 3, 10, 1));
    std::vector<SceneObject*> made = Children(pool.transform());
    ASSERT_EQ(made.size(), 3u);

    SceneObject& a = pool.Spawn({1, 0, 0});
    EXPECT_EQ(&a, made[0]);
    EXPECT_EQ(a.transform().position(), Vec3(1, 0, 0));
    EXPECT_EQ(Member(a).spawns, 1);
    // What a caller does to the copy while it is out stays with it.
    a.transform().SetEulerAngles({0, 0, 30});
    a.transform().SetLocalScale({0.5f, 0.5f, 0.5f});

    app->RunFor(1.2, 0.1);
    EXPECT_FALSE(a.IsActiveSelf());
    EXPECT_EQ(Member(a).disposes, 1);

    // B and C waited longer than A, which went to the tail.
    EXPECT_EQ(&pool.Spawn({}), made[1]);
    EXPECT_EQ(&pool.Spawn({}), made[2]);
    SceneObject& again = pool.Spawn({0, 4, 0});
    EXPECT_EQ(&again, made[0]);
    EXPECT_EQ(again.transform().position(), Vec3(0, 4, 0));
    EXPECT_NEAR(again.transform().eulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(again.transform().localScale(), Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Member(again).spawns, 2);
}

class PoolLifetime : public PoolTest, public ::testing::WithParamInterface<float> {};

TEST_P(PoolLifetime, CopyGoesBackAfterTwoSecondsOfRealTime) {
    Time::SetScale(GetParam());
    Pool& pool = MakePool(Type("Coins", 2, 10, 2));
    SceneObject& copy = pool.Spawn({});
    for (int i = 0; i < 19; ++i) app->Tick(0.1);
    EXPECT_TRUE(copy.IsActiveSelf()) << "1.9 s";
    EXPECT_EQ(Member(copy).disposes, 0);
    app->Tick(0.1);
    app->Tick(0.1);
    EXPECT_FALSE(copy.IsActiveSelf()) << "2.1 s";
    EXPECT_EQ(Member(copy).disposes, 1);
    // At the tail, behind the copy that never went out.
    EXPECT_NE(&pool.Spawn({}), &copy);
    EXPECT_EQ(&pool.Spawn({}), &copy);
    app->RunFor(10, 0.5);
    EXPECT_EQ(Member(copy).disposes, 2) << "one return per spawn";
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PoolLifetime, ::testing::Values(0.0f, 0.5f, 1.0f),
                         [](const auto& info) { return "Scale" + std::to_string(int(info.param * 10)); });

TEST_F(PoolTest, ReturnStopsTheCopysTweensWhereTheyAre) {
    Pool& pool = MakePool(Type("Coins", 1, 10, 2));
    SceneObject& copy = pool.Spawn({0, 0, 0});
    bool completed = false;
    Tweening::Move(copy.transform(), {4, 0, 0}, 4).SetEase(Tweening::Ease::Linear).OnComplete([&completed] { completed = true; });
    // A tween on a child is not the copy's own and keeps going.
    Transform& shine = *copy.transform().GetChild(0);
    Tweening::LocalMove(shine, {0, 1, 0}, 4).SetRealTime().SetEase(Tweening::Ease::Linear);

    app->RunFor(2.05, 0.05);
    ASSERT_FALSE(copy.IsActiveSelf());
    float stopped = copy.transform().position().x;
    EXPECT_NEAR(stopped, 2.0f, 0.1f);
    EXPECT_FALSE(Tweening::IsTweening(copy.transform()));
    EXPECT_TRUE(Tweening::IsTweening(shine));

    app->RunFor(3, 0.05);
    EXPECT_EQ(copy.transform().position().x, stopped);
    EXPECT_FALSE(completed);
}

TEST_F(PoolTest, NoLifetimeMeansCopiesStayOut) {
    Pool& pool = MakePool(Type("Coins", 1, 1, 0));
    SceneObject& copy = pool.Spawn({});
    app->RunFor(30, 0.5);
    EXPECT_TRUE(copy.IsActiveSelf());
    EXPECT_EQ(Member(copy).disposes, 0);
    EXPECT_NE(&pool.Spawn({}), &copy);
}

TEST_F(PoolTest, TypeWithoutTemplateIsRefusedNamingThePool) {
    Tarn::PoolType& type = Type("Sparks", 4);
    type.templateObject = nullptr;
    auto* pool = Make("Host").Add<Pool>();
    try {
        pool->Init(&type);
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("Sparks"), std::string::npos) << e.what();
    }
    EXPECT_EQ(pool->transform().childCount(), 0);
    // The spawn tries to grow and fails the same way, with nothing made.
    EXPECT_THROW(pool->Spawn({}), ArgumentError);
    EXPECT_EQ(pool->transform().childCount(), 0);

    // A pool without any type says so instead of dereferencing nothing.
    auto* untyped = Make("Untyped").Add<Pool>();
    EXPECT_THROW(untyped->Init(), InvalidOperationError);
    EXPECT_THROW(untyped->Spawn({}), InvalidOperationError);
}

// Other code may destroy pooled copies (a Destroy on a coin): the pool skips them from then on.
TEST_F(PoolTest, DestroyedCopiesAreDroppedAndTheirTimersDoNothing) {
    Pool& pool = MakePool(Type("Coins", 3, 2, 1));
    std::vector<SceneObject*> made = Children(pool.transform());
    Ptr<SceneObject> a(&pool.Spawn({}));
    ASSERT_EQ(a.Get(), made[0]);
    Ptr<SceneObject> b(made[1]);

    // One out and now gone, one waiting and being destroyed at the end of this frame.
    DestroyNow(a.Get());
    Destroy(b.Get());
    EXPECT_EQ(&pool.Spawn({}), made[2]) << "the copy waiting to be destroyed is skipped";
    SceneObject& grown = pool.Spawn({});
    EXPECT_EQ(pool.transform().childCount(), 4) << "two grown, the destroyed one not yet removed";
    EXPECT_EQ(b.Get(), made[1]);

    app->RunFor(1.5, 0.1);  // every timer fires, A's among them
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    std::vector<SceneObject*> handedOut;
    for (int i = 0; i < 3; ++i) handedOut.push_back(&pool.Spawn({}));
    // The second grown copy waited longest, then C and the first grown copy came back.
    EXPECT_EQ(handedOut[0]->transform().siblingIndex(), 2);
    EXPECT_EQ(handedOut[1], made[2]);
    EXPECT_EQ(handedOut[2], &grown);
    for (SceneObject* o : handedOut) EXPECT_TRUE(o->IsAlive());
    EXPECT_EQ(pool.transform().childCount(), 3);
}

TEST_F(PoolTest, AnEmptyPoolOfDestroyedCopiesGrowsOrFails) {
    Pool& growing = MakePool(Type("Coins", 2, 1), "Growing");
    Pool& fixed = MakePool(Type("Fixed", 2, 0), "Fixed");
    for (Pool* p : {&growing, &fixed})
        for (SceneObject* copy : Children(p->transform())) DestroyNow(copy);
    SceneObject& fresh = growing.Spawn({});
    EXPECT_TRUE(fresh.IsAlive());
    EXPECT_EQ(growing.transform().childCount(), 1);
    EXPECT_THROW(fixed.Spawn({}), EmptyError);
}

}  // namespace
}  // namespace TarnTests
