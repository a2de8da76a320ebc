/*
 * Tests how a pool hub finds or builds the pool for a type. While the hub's object is inactive, a
 * test sets its fields and adds manual pools as children; activating the object then runs
 * creation, which makes pools for the listed types and registers the manual ones. Spawn later
 * routes a type to its registered pool, or lists the type and builds a pool when there is none.
 * The last fixture goes through content files instead, to tie a type named in a scene to the one
 * loaded by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/Scenes.h"
#include "Engine/Core/Scene.h"
#include "Support/TempDir.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Support/PoolFixture.h"

using namespace Engine;
using Tarn::Pool;
using Tarn::PoolHub;
using Tarn::PoolType;

namespace TarnTests {
namespace {

class PoolHubTest : public PoolTest {
protected:
    // The hub's object starts inactive so that its fields are set before its creation runs.
    PoolHub& MakeHub(bool dedicated, std::vector<PoolType*> listed = {}) {
        hubObject = &Make("Hub", nullptr, false);
        // The hub is moved and turned away from the origin, so a dedicated pool that merely
        // inherited its place would fail the origin check.
        hubObject->transform().SetPosition({5, 0, 0});
        hubObject->transform().SetEulerAngles({0, 90, 0});
        auto* hub = hubObject->Add<PoolHub>();
        hub->_createPoolAsDedicatedObjects = dedicated;
        for (PoolType* t : listed) hub->_poolTypes.emplace_back(t);
        return *hub;
    }
    // MakeHub has to run first, since the pool is parented to hubObject. Init is not called here:
    // filling is left to the hub, so a pool with no children afterwards is one the hub did not
    // fill.
    Pool& ManualPool(const std::string& name, PoolType* type, bool active = true) {
        SceneObject& o = Make(name, &hubObject->transform(), active);
        auto* pool = o.Add<Pool>();
        pool->_poolType = type;
        return *pool;
    }
    // Gives null when the name is not found, which the tests use to show that a pool object was
    // not made or went away.
    SceneObject* Child(const std::string& name) const {
        Transform* t = hubObject->transform().Find(name);
        return t ? &t->sceneObject() : nullptr;
    }
    // Unwraps the stored references to raw pointers, so that a whole list, order included, can be
    // compared at once.
    static std::vector<PoolType*> Listed(const PoolHub& hub) {
        std::vector<PoolType*> out;
        for (auto& t : hub._poolTypes) out.push_back(t.Get());
        return out;
    }

    SceneObject* hubObject = nullptr;
};

// With size 3, the first spawn makes three copies under the dedicated object and activates one.
// The second spawn activates another, so two are active and no second pool appears. The type also
// joins the hub's list, once.
TEST_F(PoolHubTest, AnUnseenTypeGetsADedicatedPoolAtTheOrigin) {
    PoolType& coins = Type("Coins", 3);
    PoolHub& hub = MakeHub(true);
    hubObject->SetActive(true);
    EXPECT_EQ(hubObject->transform().childCount(), 0);

    SceneObject& copy = hub.Spawn(&coins, {1, 2, 3});
    EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
    SceneObject* dedicated = Child("Coins");
    ASSERT_NE(dedicated, nullptr);
    EXPECT_EQ(hubObject->transform().childCount(), 1);
    EXPECT_TRUE(Math::NearlyEqual(dedicated->transform().position(), Vec3(0, 0, 0)));
    ASSERT_NE(dedicated->Get<Pool>(), nullptr);
    EXPECT_EQ(dedicated->Get<Pool>()->Type(), &coins);
    EXPECT_EQ(copy.transform().parent(), &dedicated->transform());
    EXPECT_EQ(dedicated->transform().childCount(), 3);
    EXPECT_EQ(Listed(hub), std::vector<PoolType*>{&coins});

    // The same pool serves the type from now on.
    hub.Spawn(&coins, {});
    EXPECT_EQ(hubObject->transform().childCount(), 1);
    EXPECT_EQ(Listed(hub), std::vector<PoolType*>{&coins});
    EXPECT_EQ(CountActive(dedicated->transform()), 2);
}

// Both pools are components on the hub's object and their copies are its direct children: two
// coins and one gem make the three expected below.
TEST_F(PoolHubTest, WithoutDedicatedObjectsPoolsLiveOnTheHub) {
    PoolType& coins = Type("Coins", 2);
    PoolType& gems = Type("Gems", 1);
    PoolHub& hub = MakeHub(false);
    hubObject->SetActive(true);
    SceneObject& coin = hub.Spawn(&coins, {});
    SceneObject& gem = hub.Spawn(&gems, {});
    std::vector<Pool*> pools = hubObject->GetAll<Pool>();
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_EQ(pools[0]->Type(), &coins);
    EXPECT_EQ(pools[1]->Type(), &gems);
    EXPECT_EQ(coin.transform().parent(), &hubObject->transform());
    EXPECT_EQ(gem.transform().parent(), &hubObject->transform());
    EXPECT_EQ(hubObject->transform().childCount(), 3);
    EXPECT_EQ(Listed(hub), (std::vector<PoolType*>{&coins, &gems}));
}

// No spawn has happened when the copies are counted, so the 2 and 4 come from creation itself.
// Child order follows list order.
TEST_F(PoolHubTest, ListedTypesAreFilledOnCreationInOrder) {
    PoolType& coins = Type("Coins", 2);
    PoolType& gems = Type("Gems", 4);
    PoolHub& hub = MakeHub(true, {&coins, &gems});
    hubObject->SetActive(true);
    ASSERT_EQ(hubObject->transform().childCount(), 2);
    EXPECT_EQ(hubObject->transform().GetChild(0)->sceneObject().name(), "Coins");
    EXPECT_EQ(hubObject->transform().GetChild(1)->sceneObject().name(), "Gems");
    EXPECT_EQ(Child("Coins")->transform().childCount(), 2);
    EXPECT_EQ(Child("Gems")->transform().childCount(), 4);

    SceneObject& gem = hub.Spawn(&gems, {});
    EXPECT_EQ(gem.transform().parent(), &Child("Gems")->transform());
    EXPECT_EQ(Listed(hub), (std::vector<PoolType*>{&coins, &gems}));
}

// Manual pools are collected before the hub adds its own, so a pool the hub puts on its own
// object is never taken for a manual one (which would register its type twice).
TEST_F(PoolHubTest, ManualPoolsJoinUnderTheirAuthoredTypes) {
    PoolType& listed = Type("Listed", 1);
    PoolType& manual = Type("Manual", 2);
    PoolType& asleep = Type("Asleep", 2);
    PoolHub& hub = MakeHub(false, {&listed});
    // Manual pools have to be in place before activation, which is when the hub collects them.
    Pool& manualPool = ManualPool("ManualPool", &manual);
    Pool& asleepPool = ManualPool("AsleepPool", &asleep, false);
    hubObject->SetActive(true);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0) << (log.Entries().empty() ? "" : log.Entries()[0].message);

    EXPECT_EQ(manualPool.Type(), &manual);
    EXPECT_EQ(manualPool.transform().childCount(), 2);
    SceneObject& copy = hub.Spawn(&manual, {});
    EXPECT_EQ(copy.transform().parent(), &manualPool.transform());
    EXPECT_EQ(hub.Spawn(&listed, {}).transform().parent(), &hubObject->transform());
    // This one pool is the listed type's; the manual pool stays on its own child object.
    EXPECT_EQ(hubObject->GetAll<Pool>().size(), 1u);
    EXPECT_EQ(Listed(hub), std::vector<PoolType*>{&listed}) << "a manual type is not listed";

    // An inactive child is no manual pool: its type gets a pool of the hub's own.
    hub.Spawn(&asleep, {});
    EXPECT_EQ(asleepPool.transform().childCount(), 0);
    // The second pool is the one just made for the type whose manual pool is inactive.
    EXPECT_EQ(hubObject->GetAll<Pool>().size(), 2u);
}

// With two manual pools, the second clashes with the first. With one listed and one manual, the
// listed type's pool is registered first and the manual one clashes with it.
struct DuplicateCase {
    const char* name;
    bool listedToo;  // the duplicated type is also in _poolTypes
    int manualOfDuplicate;
};

class PoolHubDuplicate : public PoolHubTest, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(PoolHubDuplicate, FailsNamingTheTypeAndStopsRegistering) {
    // The failure is expected, so it is kept off the console; the log still records it for the
    // counts below.
    Log::SetConsoleOutput(false);
    PoolType& twice = Type("Twice", 1);
    // Differs from the type's own name, which shows where each is used: the error carries "Twice",
    // the dedicated object is called "Doubled".
    twice.poolName = "Doubled";
    PoolType& later = Type("Later", 1);
    PoolHub& hub = MakeHub(true);
    if (GetParam().listedToo) hub._poolTypes.emplace_back(&twice);
    std::vector<Pool*> duplicates;
    for (int i = 0; i < GetParam().manualOfDuplicate; ++i)
        duplicates.push_back(&ManualPool("Dup" + std::to_string(i), &twice));
    // Added after the duplicates, so that it follows the failing pool and shows whether
    // registration went on.
    Pool& laterPool = ManualPool("LaterPool", &later);
    hubObject->SetActive(true);
    Log::SetConsoleOutput(true);

    ASSERT_EQ(log.Count(LogLevel::Exception), 1);
    EXPECT_EQ(log.Count(LogLevel::Exception, "Twice"), 1) << log.Entries()[0].message;
    EXPECT_EQ(laterPool.transform().childCount(), 0) << "the pools after the failure are left alone";

    // The registered pool of the duplicated type keeps serving it; the later type, never
    // registered, gets a new dedicated pool.
    SceneObject& copy = hub.Spawn(&twice, {});
    // The pool registered first keeps the type: the hub's own dedicated object for
    // ListedAndManual, Dup0 for TwoManual.
    Transform* first = GetParam().listedToo ? &Child("Doubled")->transform() : &duplicates[0]->transform();
    EXPECT_EQ(copy.transform().parent(), first);
    SceneObject& late = hub.Spawn(&later, {});
    // A new object named for the type, distinct from the manual LaterPool.
    ASSERT_NE(Child("Later"), nullptr);
    EXPECT_EQ(late.transform().parent(), &Child("Later")->transform());
}

INSTANTIATE_TEST_SUITE_P(Cases, PoolHubDuplicate,
                         ::testing::Values(DuplicateCase{"TwoManual", false, 2}, DuplicateCase{"ListedAndManual", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A null type is refused before it reaches the list. A type without a template is listed first and
// fails when its pool is filled, so it stays listed while the half-made pool is removed.
TEST_F(PoolHubTest, BadTypesCreateNothing) {
    PoolType& broken = Type("Broken", 3);
    broken.templateObject = nullptr;
    PoolHub& hub = MakeHub(true);
    hubObject->SetActive(true);
    // Taken after activation, so the hub's own setup is already included and a leftover pool
    // object would raise the count.
    const size_t objects = scene().ObjectCount();

    EXPECT_THROW(hub.Spawn(nullptr, {}), NullArgumentError);
    EXPECT_THROW(hub.CreatePool(nullptr), NullArgumentError);
    EXPECT_TRUE(hub._poolTypes.empty());

    // The second attempt meets a type that is already listed but has no pool; it must try again
    // and fail the same way, without listing the type twice.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            hub.Spawn(&broken, {});
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find("Broken"), std::string::npos) << e.what();
        }
        // The pool that could not be filled went away with its object.
        EXPECT_EQ(scene().ObjectCount(), objects);
        EXPECT_EQ(Child("Broken"), nullptr);
    }
    EXPECT_EQ(Listed(hub), std::vector<PoolType*>{&broken}) << "listed once";

    // Once it has a template, the listed type gets its pool.
    broken.templateObject = member;
    // The failed attempts left nothing registered that would stand in the way of this one.
    hub.Spawn(&broken, {});
    EXPECT_NE(Child("Broken"), nullptr);
    EXPECT_EQ(Listed(hub), std::vector<PoolType*>{&broken});
}

// Creation has already registered a pool for the type when its object is destroyed, so Spawn must
// notice that the pool is gone and build another.
TEST_F(PoolHubTest, APoolDestroyedByOtherCodeIsMadeAgain) {
    PoolType& coins = Type("Coins", 1);
    PoolHub& hub = MakeHub(true, {&coins});
    hubObject->SetActive(true);
    DestroyNow(Child("Coins"));
    SceneObject& copy = hub.Spawn(&coins, {});
    ASSERT_NE(Child("Coins"), nullptr);
    EXPECT_EQ(copy.transform().parent(), &Child("Coins")->transform());
}

// A type named in a scene and the same type loaded by name are one asset, so one pool.
class PoolHubContentTest : public PoolTest {
protected:
    // The files have to exist before the content folder is set and the build list reloaded from
    // it. The type has size 2 and sizeUp 0, so its pool can never hold a third copy, which the
    // test relies on.
    PoolHubContentTest() {
        dir.Write("Templates/Spark.json", R"({"name": "Spark", "components": [{"$type": "Tarn.PoolMember"}]})");
        dir.Write("Resources/Sparks.json",
                  R"({"$type": "Tarn.PoolType", "poolName": "Sparks", "templateObject": "Spark", "size": 2, "sizeUp": 0, "lifetime": 0.5})");
        dir.Write("Scenes/Level_1.json", R"({"objects": [{"name": "Hub", "components": [
            {"$type": "Tarn.PoolHub", "_createPoolAsDedicatedObjects": true, "_poolTypes": ["Sparks"]}]}]})");
        dir.Write("build.json", R"({"scenes": ["Level_1"]})");
        Assets::SetContentFolder(dir.str());
        Scenes::ReloadBuildList();
    }
    // The app is inherited, so left alone it would be destroyed after dir. Resetting it here ends
    // it while the content folder is still set and its files still exist.
    ~PoolHubContentTest() override {
        app.reset();
        Assets::SetContentFolder("");
    }
    TestSupport::TempDir dir;
};

TEST_F(PoolHubContentTest, ATypeNamedInContentIsTheTypeLoadedByName) {
    Scenes::Load("Level_1");
    Frames(1);
    PoolHub* hub = Tarn::Utilities::CommonGameplayFacade::_poolHub();
    ASSERT_NE(hub, nullptr);
    PoolType* sparks = Assets::Load<PoolType>("Sparks");
    ASSERT_NE(sparks, nullptr);
    // The pool comes from the list in the scene file, before any spawn.
    ASSERT_EQ(hub->transform().childCount(), 1);
    Transform& pool = *hub->transform().GetChild(0);
    EXPECT_EQ(pool.sceneObject().name(), "Sparks");

    // If the loaded type were a different object from the one the scene names, these spawns would
    // build a second pool, and the parent and count checks below would fail.
    SceneObject& a = hub->Spawn(sparks, {});
    SceneObject& b = hub->Spawn(sparks, {});
    EXPECT_EQ(a.transform().parent(), &pool);
    EXPECT_EQ(b.transform().parent(), &pool);
    EXPECT_EQ(hub->transform().childCount(), 1);
    EXPECT_EQ(hub->_poolTypes.size(), 1u);
    // Both copies are out and a sizeUp of 0 forbids growth, so the third spawn fails.
    EXPECT_THROW(hub->Spawn(sparks, {}), EmptyError);
    // The content's lifetime brings them back.
    app->RunFor(0.6, 0.1);
    // After 0.6 s both copies are past their 0.5 s lifetime; the first one out is also the first
    // to be handed out again.
    EXPECT_EQ(&hub->Spawn(sparks, {}), &a);
}

}  // namespace
}  // namespace TarnTests
