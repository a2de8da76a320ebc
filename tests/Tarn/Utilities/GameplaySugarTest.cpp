/*
 * Checks gameplay shortcuts for component lookup, conditional calls, switching objects on and off,
 * delayed calls, layers and easing. Most tests build a small object tree, call a shortcut and read
 * the outcome from call counters, enable counts or the captured log. Delays are stepped through in
 * real time, usually with an altered time scale, so that real-time and game-time waits can be told
 * apart. For absent objects the tests cover both outcomes: a quiet skip by default and an error
 * when null is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Contact.h"
#include "Engine/Tweening/Tweening.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/Utilities/GameplaySugar.h"

using namespace Engine;
using Tarn::Utilities::GameplaySugar;

namespace GameplaySugarFixture {

class Gem : public Component {};

// Counts its enables and runs a routine that waits through GameplaySugar::Seconds.
class Watcher : public Component {
public:
    int enables = 0;
    // Game time at which the routine resumed; -1 means it is still waiting.
    float wokeAt = -1;
    void OnEnabled() override { ++enables; }
    void WaitSome(float seconds) { StartRoutine(Sleep(seconds)); }

private:
    Routine Sleep(float seconds) {
        co_await GameplaySugar::Seconds(seconds);
        wokeAt = Time::Now();
    }
};

}  // namespace GameplaySugarFixture

using namespace GameplaySugarFixture;

namespace {

class GameplaySugarTest : public TarnTests::TarnTest {
protected:
    // Advances the app by real seconds in steps of 0.05, so a delay can fire up to a step late;
    // the checks below leave room for that.
    void RealSeconds(double seconds) { app->RunFor(seconds, 0.05); }
};

TEST_F(GameplaySugarTest, LookupsSearchLikeSmartScriptAndRaiseItsError) {
    SceneObject& root = Make("Root");
    SceneObject& holder = Make("Holder", &root.transform());
    SceneObject& leaf = Make("Leaf", &holder.transform());
    auto* own = holder.Add<Watcher>();
    EXPECT_EQ(GameplaySugar::Get<Gem>(*own), nullptr);
    EXPECT_EQ(GameplaySugar::Find<Gem>(holder), nullptr);
    // The unary plus turns each lambda into a plain function pointer, giving all four one type so
    // that they fit in one list. The false argument refuses a null result, so each lookup must
    // throw.
    for (auto lookup : {+[](Watcher& w) { GameplaySugar::Get<Gem>(w, false); },
                        +[](Watcher& w) { GameplaySugar::ChildrenGet<Gem>(w.sceneObject(), false); },
                        +[](Watcher& w) { GameplaySugar::ParentGet<Gem>(w, false); },
                        +[](Watcher& w) { GameplaySugar::Find<Gem>(w, false); }}) {
        try {
            lookup(*own);
            ADD_FAILURE() << "no error";
        } catch (const Engine::Error& e) {
            // The message names the object the search started from, even when children or parents
            // were searched.
            EXPECT_STREQ(e.what(), "Single NOT found GameplaySugarFixture.Gem for Holder!");
        }
    }
    // The plural lookup returns an empty list even with the same false argument; finding nothing
    // is no error here.
    EXPECT_TRUE(GameplaySugar::Gets<Gem>(*own, false).empty());

    // Gems now sit above and below Holder, which has none itself, so the direction of each search
    // decides which one it returns.
    auto* above = root.Add<Gem>();
    auto* below = leaf.Add<Gem>();
    EXPECT_EQ(GameplaySugar::ChildrenGet<Gem>(*own), below);
    EXPECT_EQ(GameplaySugar::ParentGet<Gem>(holder), above);
    // Leaf has a Gem of its own, yet the root's is returned: Find does not prefer the starting
    // object.
    EXPECT_EQ(GameplaySugar::Find<Gem>(leaf), above);
    std::vector<Gem*> seen;
    auto all = GameplaySugar::Finds<Gem>(*own, [&](Gem* g) { seen.push_back(g); });
    EXPECT_EQ(all, (std::vector<Gem*>{above, below}));
    EXPECT_EQ(seen, all);
    seen.clear();
    GameplaySugar::ParentGets<Gem>(*own, [&](Gem* g) { seen.push_back(g); });
    EXPECT_EQ(seen, (std::vector<Gem*>{above}));

    // The recursive parent search also looks at inactive objects.
    holder.SetActive(false);
    // Switching Holder off makes Leaf inactive in the hierarchy too. The search starts at the
    // given transform, so Leaf yields its own Gem, Holder climbs to the root's, and Root does not
    // see the Watcher below it.
    EXPECT_EQ(GameplaySugar::ParentGetRecursive<Gem>(leaf.transform()), below);
    EXPECT_EQ(GameplaySugar::ParentGetRecursive<Gem>(holder.transform()), above);
    EXPECT_EQ(GameplaySugar::ParentGetRecursive<Watcher>(root.transform()), nullptr);
}

TEST_F(GameplaySugarTest, ConditionalActionsSeeOnlyPresentObjects) {
    SceneObject& other = Make("Other");
    auto* gem = other.Add<Gem>();
    Contact contact;
    contact.sceneObject = &other;
    EXPECT_EQ(GameplaySugar::Get<Gem>(contact), gem);
    EXPECT_TRUE(GameplaySugar::Is<Gem>(contact));
    EXPECT_FALSE(GameplaySugar::Is<Watcher>(contact));
    // A default contact has no scene object, and the lookup answers null instead of failing.
    EXPECT_EQ(GameplaySugar::Get<Gem>(Contact{}), nullptr);
    EXPECT_TRUE(GameplaySugar::Is<Gem>(&other));
    EXPECT_TRUE(GameplaySugar::Is<Gem>(static_cast<Component*>(gem)));
    EXPECT_FALSE(GameplaySugar::Is<Gem>(static_cast<SceneObject*>(nullptr)));

    int calls = 0;
    // Expected calls add 1 and unwanted ones add 100, so a wrong branch cannot be hidden by a
    // missing one. The two Gem lookups make 2.
    GameplaySugar::IfCanGet<Gem>(contact, [&](Gem* g) { calls += g == gem; });
    GameplaySugar::IfCanGet<Watcher>(*gem, [&](Watcher*) { calls += 100; });
    GameplaySugar::IfCanFind<Gem>(*gem, [&](Gem* g) { calls += g == gem; });
    EXPECT_EQ(calls, 2);

    Ptr<Gem> handle(gem);
    GameplaySugar::IfNotNull(handle, [&](Gem*) { ++calls; });
    GameplaySugar::IfNull(handle, [&] { calls += 100; });
    // Destroying the owner also ends the Gem, and the handle then counts as null. The total goes
    // from 2 to 3 before this, then to 4 for the dead handle and 5 for the plain null pointer.
    DestroyNow(&other);
    GameplaySugar::IfNotNull(handle, [&](Gem*) { calls += 100; });
    GameplaySugar::IfNull(handle, [&] { ++calls; });
    GameplaySugar::IfNull(static_cast<Gem*>(nullptr), [&] { ++calls; });
    EXPECT_EQ(calls, 5);
}

TEST_F(GameplaySugarTest, NotNullLogsTheTypeAndTheObject) {
    SceneObject& owner = Make("Owner");
    // The pointer is handed back unchanged in both cases; a null one also logs an error, which
    // names the owner if one was given.
    EXPECT_EQ(GameplaySugar::NotNull(static_cast<Gem*>(nullptr), &owner), nullptr);
    EXPECT_EQ(GameplaySugar::Important(Ptr<Gem>()), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"GameplaySugarFixture.Gem not found for Owner!",
                                                                      "GameplaySugarFixture.Gem not found!"}));
    auto* gem = owner.Add<Gem>();
    log.Clear();
    EXPECT_EQ(GameplaySugar::NotNull(gem, &owner), gem);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GameplaySugarTest, DelayedActivationCountsRealTimeAndRetestsTheObject) {
    Ptr<SceneObject> doomed(&Make("Doomed", nullptr, false));
    Ptr<SceneObject> kept(&Make("Kept", nullptr, false));
    GameplaySugar::On(doomed.Get(), 0.5);
    GameplaySugar::On(kept.Get(), 0.5f);
    // The time scale does not stretch it.
    Time::SetScale(0.1f);
    RealSeconds(0.2);
    // Destroyed 0.2 s into a 0.5 s delay. The pending call must find the object gone and do
    // nothing, which the empty log below confirms.
    Destroy(doomed.Get());
    RealSeconds(0.2);
    EXPECT_FALSE(kept->IsActiveSelf());
    // This brings the total to 0.6 s of real time. At scale 0.1 only 0.06 s of game time have
    // passed, so a delay in game time would still be pending.
    RealSeconds(0.2);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_TRUE(kept->IsActiveSelf());
    EXPECT_TRUE(log.Entries().empty());

    // Without canBeNull the fired call raises; the library logs it.
    GameplaySugar::Off(kept.Get(), 0.1f, false);
    // The object exists when the call is scheduled and is gone when it fires, so the error arises
    // later, inside the frame loop, and has to be read from the log.
    DestroyNow(kept.Get());
    RealSeconds(0.2);
    EXPECT_EQ(log.Count(LogLevel::Exception, "sceneObject"), 1);
}

TEST_F(GameplaySugarTest, ActivityOperationsSkipOrRefuseAbsentObjects) {
    SceneObject& o = Make("O");
    auto* watcher = o.Add<Watcher>();
    GameplaySugar::Off(&o);
    EXPECT_FALSE(o.IsActiveSelf());
    GameplaySugar::SwitchActivity(&o);
    EXPECT_TRUE(o.IsActiveSelf());
    // Adding the component to an active object was the first enable, and SwitchActivity made the
    // second.
    EXPECT_EQ(watcher->enables, 2);
    GameplaySugar::Reactivate(&o);
    EXPECT_EQ(watcher->enables, 3);
    // A transform works in place of its object.
    GameplaySugar::Off(&o.transform());
    GameplaySugar::On(&o.transform());
    EXPECT_EQ(watcher->enables, 4);

    GameplaySugar::On(static_cast<SceneObject*>(nullptr));
    GameplaySugar::Off(nullptr, 1.0f);
    // Null entries are skipped, and switching on an object that is already active adds no enable,
    // so the count stays at 4.
    GameplaySugar::OnAll(std::vector<SceneObject*>{nullptr, &o});
    for (auto refuse : {+[] { GameplaySugar::On(nullptr, false); }, +[] { GameplaySugar::Off(nullptr, false); },
                        +[] { GameplaySugar::SwitchActivity(nullptr, false); },
                        +[] { GameplaySugar::Reactivate(nullptr, 0.5f, false); },
                        +[] { GameplaySugar::On(nullptr, 0.5f, false); }}) {
        try {
            refuse();
            ADD_FAILURE() << "no error";
        } catch (const NullArgumentError& e) {
            EXPECT_STREQ(e.what(), "sceneObject");
        }
    }

    // Off now, on again after the delay (real time).
    GameplaySugar::Reactivate(&o, 0.3f);
    EXPECT_FALSE(o.IsActiveSelf());
    RealSeconds(0.35);
    EXPECT_TRUE(o.IsActiveSelf());
    EXPECT_EQ(watcher->enables, 5);
}

TEST_F(GameplaySugarTest, GroupsAndDetaching) {
    SceneObject& parent = Make("Parent");
    parent.transform().SetPosition({5, 0, 0});
    SceneObject& a = Make("A", &parent.transform());
    SceneObject& b = Make("B", &parent.transform());
    GameplaySugar::OffAll(std::vector<Transform*>{&a.transform(), nullptr, &b.transform()});
    EXPECT_FALSE(a.IsActiveSelf());
    EXPECT_FALSE(b.IsActiveSelf());
    // Only A is switched on again; B stays off so that DeattachOn has to activate it below.
    GameplaySugar::OnAll(std::vector<Ptr<SceneObject>>{&a});
    EXPECT_TRUE(a.IsActiveSelf());
    b.transform().SetLocalPosition({1, 0, 0});
    GameplaySugar::DeattachOn(&b.transform());
    EXPECT_EQ(b.transform().parent(), nullptr);
    EXPECT_TRUE(b.IsActiveSelf());
    // Detaching keeps the world position: parent x 5 plus local x 1 gives 6.
    EXPECT_EQ(b.transform().position(), (Vec3{6, 0, 0}));
}

TEST_F(GameplaySugarTest, AfterCallRunsInRealTimeAndDiesWithAllTweens) {
    int calls = 0;
    // With the scale at 0 game time stands still, so the call can only arrive by real time.
    Time::SetScale(0);
    GameplaySugar::AfterCall(0.5f, [&] { ++calls; });
    // An empty callback is accepted, and its expiry leaves nothing in the log.
    GameplaySugar::AfterCall(0.2f, nullptr);
    RealSeconds(0.6);
    EXPECT_EQ(calls, 1);
    GameplaySugar::AfterCall(0.5f, [&] { ++calls; });
    // Delayed calls belong to the tweening system, so killing all tweens also cancels them.
    Tweening::KillAll();
    RealSeconds(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GameplaySugarTest, SecondsWaitsScaledGameTime) {
    auto* w = Make("W").Add<Watcher>();
    Time::SetScale(0.5f);
    w->WaitSome(0.5f);
    // At half speed 0.5 s of game time take 1 s of real time: still waiting after 0.9 s, resumed
    // by 1.1 s.
    RealSeconds(0.9);
    EXPECT_LT(w->wokeAt, 0);
    RealSeconds(0.2);
    EXPECT_NEAR(w->wokeAt, 0.5f, 0.03f);
}

TEST_F(GameplaySugarTest, LayersAndEases) {
    struct Case {
        uint32_t bits;
        int layer;
    };
    // With several bits set the highest one wins, so bits 3 and 12 give 12; an empty mask gives
    // -1. The cases also cover both ends, 0 and 31.
    const Case cases[] = {{1u << 8, 8}, {0, -1}, {1, 0}, {1u << 31, 31}, {(1u << 3) | (1u << 12), 12}};
    for (const Case& c : cases) EXPECT_EQ(GameplaySugar::ToLayer(LayerMask(c.bits)), c.layer) << c.bits;

    SceneObject& root = Make("Root");
    SceneObject& child = Make("Child", &root.transform());
    // Created inactive, to show that the recursion reaches inactive objects too.
    SceneObject& grandchild = Make("Grandchild", &child.transform(), false);
    GameplaySugar::SetLayerRecursively(&root, 9);
    EXPECT_EQ(root.layer(), 9);
    EXPECT_EQ(child.layer(), 9);
    EXPECT_EQ(grandchild.layer(), 9);
    GameplaySugar::SetLayerRecursively(nullptr, 9);

    float value = 0;
    Tweening::Tween t = GameplaySugar::SineEase(Tweening::To(root, value, 1.0f, 1.0f));
    // A quarter of the one-second tween; linear easing would give 0.25 here.
    RealSeconds(0.25);
    // InOutSine at a quarter: (1 - cos(pi / 4)) / 2.
    EXPECT_NEAR(value, 0.1464f, 0.01f);
    EXPECT_TRUE(t.IsActive());
}

}  // namespace
