/*
 * Compares the ways to look up components and settings by whether they remember results and what
 * they do when nothing is found. SmartScript asks the engine directly, SmartScriptAlloc caches
 * absent answers as well as found ones, ComponentExtensions caches found components only, and
 * FindLazy searches the scene and may create what is missing. The tests expose a cache by
 * destroying or adding components between two lookups, so the order of those steps is the point.
 * Switches in the core settings take effect on the lookups made after they change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Support/TempDir.h"
#include "Tarn/Core/ComponentExtensions.h"
#include "Tarn/Core/CoreSettings.h"
#include "Tarn/Core/GameplaySettings.h"
#include "Tarn/Core/LazySugar.h"
#include "Tarn/Core/SmartScript.h"
#include "Tarn/Core/SmartScriptAlloc.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;
using namespace Tarn::Utilities;

namespace LookupFixture {

// These types sit in a named namespace rather than the anonymous one below because the expected
// error text contains the full name, LookupFixture.Marker.
class Marker : public Component {};
class Service : public Component {};
class Looker : public SmartScript {};
class AllocLooker : public SmartScriptAlloc {};

}  // namespace LookupFixture

using namespace LookupFixture;

namespace {

class LookupsTest : public TarnTests::TarnTest {};

TEST_F(LookupsTest, SmartScriptSingleLookupsRaiseOnlyWhenAskedTo) {
    SceneObject& holder = Make("Holder");
    auto* looker = holder.Add<Looker>();
    EXPECT_EQ(looker->Get<Marker>(), nullptr);
    EXPECT_EQ(looker->ChildrenGet<Marker>(), nullptr);
    EXPECT_EQ(looker->ParentGet<Marker>(), nullptr);
    EXPECT_EQ(looker->Find<Marker>(), nullptr);
    // The plus turns each lambda into a plain function pointer; closures have distinct types,
    // which one braced list could not hold. Passing false means an absent result is not allowed
    // and raises.
    for (auto lookup : {+[](Looker& l) { l.Get<Marker>(false); }, +[](Looker& l) { l.ChildrenGet<Marker>(false); },
                        +[](Looker& l) { l.ParentGet<Marker>(false); }, +[](Looker& l) { l.Find<Marker>(false); }}) {
        try {
            lookup(*looker);
            ADD_FAILURE() << "no error";
        } catch (const Engine::Error& e) {
            EXPECT_STREQ(e.what(), "Single NOT found LookupFixture.Marker for Holder!");
        }
    }
    // Arrays come back empty instead.
    EXPECT_TRUE(looker->Gets<Marker>(false).empty());
    EXPECT_TRUE(looker->ChildrenGets<Marker>(false).empty());
    EXPECT_TRUE(looker->ParentGets<Marker>(false).empty());
    EXPECT_TRUE(looker->Finds<Marker>(false).empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LookupsTest, SmartScriptSearchesTheRightPartOfTheHierarchy) {
    SceneObject& root = Make("Root");
    SceneObject& middle = Make("Middle", &root.transform());
    SceneObject& leaf = Make("Leaf", &middle.transform());
    auto* looker = middle.Add<Looker>();
    auto* above = root.Add<Marker>();
    auto* below = leaf.Add<Marker>();
    EXPECT_EQ(looker->Get<Marker>(), nullptr);
    EXPECT_EQ(looker->ChildrenGet<Marker>(), below);
    EXPECT_EQ(looker->ParentGet<Marker>(), above);
    EXPECT_EQ(looker->Find<Marker>(), above);  // hierarchy order
    EXPECT_EQ(looker->Finds<Marker>(), (std::vector<Marker*>{above, below}));
    // Children and parent searches start at the looker's own object. Until now they found the
    // markers of leaf and root; from here on this one comes first in both lists.
    auto* own = middle.Add<Marker>();
    EXPECT_EQ(looker->Gets<Marker>(), (std::vector<Marker*>{own}));
    EXPECT_EQ(looker->ChildrenGets<Marker>(), (std::vector<Marker*>{own, below}));
    EXPECT_EQ(looker->ParentGets<Marker>(), (std::vector<Marker*>{own, above}));

    DestroyNow(own);
    EXPECT_EQ(looker->Get<Marker>(), nullptr);
    // The children search passes over inactive objects, so the only marker below is no longer
    // found.
    leaf.SetActive(false);
    EXPECT_EQ(looker->ChildrenGet<Marker>(), nullptr);
}

TEST_F(LookupsTest, AllocLookupsAnswerFromTheirCacheIncludingAbsentResults) {
    SceneObject& holder = Make("Holder");
    auto* looker = holder.Add<AllocLooker>();
    auto* first = holder.Add<Marker>();
    EXPECT_EQ(looker->Get<Marker>(), first);
    DestroyNow(first);
    auto* second = holder.Add<Marker>();
    EXPECT_EQ(looker->Get<Marker>(), nullptr);  // the cached one, destroyed since
    EXPECT_EQ(looker->NoAlloc().Get<Marker>(), second);
    EXPECT_EQ(looker->Get<Marker>(), nullptr);  // the cache is used again and was not updated

    // An allowed absent result is cached too.
    EXPECT_EQ(looker->CanBeNull().Find<Service>(), nullptr);
    auto* service = Make("Service").Add<Service>();
    // No CanBeNull this time and still no error: the absent result is answered from the cache
    // instead of raising.
    EXPECT_EQ(looker->Find<Service>(), nullptr);
    EXPECT_EQ(looker->NoAlloc().Find<Service>(), service);

    // Arrays likewise.
    EXPECT_EQ(looker->Finds<Service>(), (std::vector<Service*>{service}));  // fresh: asks the engine
    Make("Another").Add<Service>();
    EXPECT_EQ(looker->Finds<Service>().size(), 1u);
    EXPECT_EQ(looker->NoAlloc().Finds<Service>().size(), 2u);
}

TEST_F(LookupsTest, AllocLookupsRaiseUnlessAllowedOnce) {
    SceneObject& holder = Make("Holder");
    auto* looker = holder.Add<AllocLooker>();
    try {
        looker->Get<Marker>();
        ADD_FAILURE() << "no error";
    } catch (const Engine::Error& e) {
        EXPECT_STREQ(e.what(), "Component was not found!");
    }
    // Each modifier holds for one lookup only, and chaining them applies both to the same one.
    EXPECT_EQ(looker->CanBeNull().NoAlloc().ChildrenGet<Marker>(), nullptr);
    EXPECT_THROW(looker->NoAlloc().ChildrenGet<Marker>(), Engine::Error);  // CanBeNull was used up
    EXPECT_EQ(looker->ParentGet<Marker>(true), nullptr);
    EXPECT_TRUE(looker->Gets<Marker>().empty());  // arrays never raise
    EXPECT_TRUE(looker->IsAllocationEnabled());
    // With no lookup to use it up, NoAlloc stays pending and makes IsAllocationEnabled answer
    // false.
    looker->NoAlloc();
    EXPECT_FALSE(looker->IsAllocationEnabled());
}

TEST_F(LookupsTest, AllocationSwitchedOffAsksTheEngineEveryTime) {
    SceneObject& holder = Make("Holder");
    auto* looker = holder.Add<AllocLooker>();
    core->allocationEnabled = false;
    EXPECT_FALSE(looker->IsAllocationEnabled());
    // With caching off this absent result is not kept, so the marker added next is found.
    EXPECT_EQ(looker->CanBeNull().Get<Marker>(), nullptr);
    auto* marker = holder.Add<Marker>();
    EXPECT_EQ(looker->Get<Marker>(), marker);
    // Nothing was stored meanwhile: with caching back on, the first lookup asks the engine.
    core->allocationEnabled = true;
    DestroyNow(marker);
    EXPECT_EQ(looker->CanBeNull().Get<Marker>(), nullptr);
}

TEST_F(LookupsTest, ComponentExtensionsCacheFoundComponentsOnly) {
    SceneObject& holder = Make("Holder");
    auto* looker = holder.Add<Looker>();
    // Not the address of a real object and never dereferenced; it shows that a failed call writes
    // null instead of leaving the variable alone.
    Marker* out = reinterpret_cast<Marker*>(1);
    EXPECT_FALSE(ComponentExtensions::TryGetComponentCached<Marker>(holder, out));
    EXPECT_EQ(out, nullptr);
    auto* marker = holder.Add<Marker>();
    EXPECT_TRUE(ComponentExtensions::TryGetComponentCached<Marker>(*looker, out));  // absent was not cached
    EXPECT_EQ(out, marker);
    EXPECT_EQ(ComponentExtensions::GetComponentCached<Marker>(holder), marker);

    // The entry of a destroyed component stays and answers that nothing is there.
    DestroyNow(marker);
    // The replacement stays invisible to cached lookups, because the entry for this object still
    // refers to the destroyed marker.
    holder.Add<Marker>();
    EXPECT_EQ(ComponentExtensions::GetComponentCached<Marker>(holder), nullptr);
    EXPECT_FALSE(ComponentExtensions::TryGetComponentCached<Marker>(holder, out));

    // Another object, even one in a reused slot, starts afresh.
    DestroyNow(&holder);
    // This object may take over the slot of the destroyed holder; a cache keyed by slot alone
    // would then answer from the old entry.
    SceneObject& next = Make("Next");
    auto* nextMarker = next.Add<Marker>();
    EXPECT_EQ(ComponentExtensions::GetComponentCached<Marker>(next), nextMarker);
}

TEST_F(LookupsTest, FindLazyReportsDuplicatesAndReturnsTheFirst) {
    auto* a = Make("A").Add<Service>();
    Make("B").Add<Service>();
    EXPECT_EQ(LazySugar::FindLazy<Service>(), a);
    // Handing in the known instance does not skip the duplicate check, so each of the two calls
    // logs one error.
    EXPECT_EQ(LazySugar::FindLazy<Service>(a), a);
    EXPECT_EQ(log.Count(LogLevel::Error, "There are more than 1 LazyCreating objects! Please, find the duplicates and remove them."), 2);
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(LookupsTest, FindLazyCreatesAMissingServiceOnlyWhenAllowed) {
    core->lazyRuntimeCreationEnabled = false;
    // With creation off, a missing service gives null and no object is added to the scene.
    EXPECT_EQ(LazySugar::FindLazy<Service>(), nullptr);
    EXPECT_EQ(scene().ObjectCount(), 0u);

    core->lazyRuntimeCreationEnabled = true;
    Service* made = LazySugar::FindLazy<Service>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->sceneObject().name(), "Service [created at runtime]");
    EXPECT_EQ(&made->sceneObject().scene(), &scene());
    EXPECT_EQ(LazySugar::FindLazy<Service>(), made);
    EXPECT_EQ(scene().ObjectCount(), 1u);

    // An inactive instance does not count.
    made->sceneObject().SetActive(false);
    Service* again = LazySugar::FindLazy<Service>();
    // The search misses the inactive instance and creates a second one, so deactivating a service
    // can leave two of them in the scene.
    EXPECT_NE(again, made);
    EXPECT_EQ(scene().ObjectCount(), 2u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LookupsTest, SettingsLoadOnceByTheSimpleTypeName) {
    TestSupport::TempDir dir;
    // The file is named after the type without its namespace. It leaves out grayCorpseLifetime,
    // which therefore comes back as 0.
    dir.Write("Resources/GameplaySettings.json",
              R"({"$type": "Tarn.Gameplay.GameplaySettings", "grayDeathDuration": 2.5, "botMoveStartDelay": [3, 4]})");
    Assets::SetContentFolder(dir.str());
    auto* settings = Tarn::Gameplay::GameplaySettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->grayDeathDuration, 2.5f);
    EXPECT_EQ(settings->botMoveStartDelay, (Vec2{3, 4}));
    EXPECT_EQ(settings->grayCorpseLifetime, 0);
    EXPECT_EQ(Tarn::Gameplay::GameplaySettings::Instance(), settings);
    EXPECT_EQ(Assets::Load<Tarn::Gameplay::GameplaySettings>("GameplaySettings"), settings);

    // An unloaded asset is loaded again rather than left dangling.
    Assets::UnloadAll();
    auto* reloaded = Tarn::Gameplay::GameplaySettings::Instance();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->grayDeathDuration, 2.5f);

    TestSupport::TempDir empty;
    // An empty folder together with the unload leaves Instance nothing to load, so it answers null
    // rather than the earlier pointer.
    Assets::SetContentFolder(empty.str());
    Assets::UnloadAll();
    EXPECT_EQ(Tarn::Gameplay::GameplaySettings::Instance(), nullptr);
    Assets::SetContentFolder("");
}

}  // namespace
