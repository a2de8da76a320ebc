/*
 * Checks when and in what order components receive their callbacks, how destruction, scene changes
 * and quitting proceed, and how lookups and handles behave. A recording component writes its
 * callbacks into a journal that the fixture points at its own vector. Tests act, advance with
 * Frames and then take the journal, which empties it, so each comparison covers only what happened
 * since the last one. Small counting and throwing components serve where the order is not in
 * question.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Register.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

std::vector<std::string>* journal = nullptr;

// Writes every callback it receives into the journal as "<object>.<callback>".
class Recorder : public Component {
public:
    // The object's name leads the entry, so two recorders on the same object cannot be told apart
    // in the journal.
    void Note(const char* what) {
        if (journal) journal->push_back(name() + "." + what);
    }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnQuit() override { Note("quit"); }
};

class Thrower : public Component {
public:
    void OnFrame() override { throw std::runtime_error("boom in frame"); }
};

class Counter : public Component {
public:
    int frames = 0;
    void OnFrame() override { ++frames; }
};

class Quiet : public Component {};

class LifecycleTest : public TestSupport::EngineTest {
protected:
    LifecycleTest() { journal = &events; }
    // The events vector is destroyed before the base class is torn down. Clearing the pointer here
    // keeps callbacks that run during that teardown from writing into a dead vector.
    ~LifecycleTest() override { journal = nullptr; }
    // Hands over the lines and leaves an empty vector in place, so the journal pointer stays
    // valid.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, CreationRunsCreatedThenEnabledAndFirstFrameBeforeFrame) {
    auto& a = Make("A");
    a.Add<Recorder>();
    EXPECT_EQ(Take(), (Lines{"A.created", "A.enabled"}));
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"A.first", "A.frame", "A.late"}));
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"A.frame", "A.late"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersCallbacksToFirstActivation) {
    auto& root = Make("Root", nullptr, false);
    // The child is active itself, but its inactive parent holds it back, so IsActiveInTree is
    // false and its callbacks wait as well.
    auto& child = Make("Child", &root.transform());
    root.Add<Recorder>();
    child.Add<Recorder>();
    Frames(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child.IsActiveInTree());

    root.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"Root.created", "Root.enabled", "Child.created", "Child.enabled"}));
    root.SetActive(false);
    EXPECT_EQ(Take(), (Lines{"Root.disabled", "Child.disabled"}));
    root.SetActive(true);  // created only once; first frame still pending
    EXPECT_EQ(Take(), (Lines{"Root.enabled", "Child.enabled"}));
    Frames(1);
    // Each phase runs over all objects before the next begins: both first frames, then both
    // frames, then both late frames.
    EXPECT_EQ(Take(), (Lines{"Root.first", "Child.first", "Root.frame", "Child.frame", "Root.late", "Child.late"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsCreatedButNotEnabled) {
    auto& a = Make("A", nullptr, false);
    auto* r = a.Add<Recorder>();
    // Disabled before the object is ever active. OnCreated depends only on the object becoming
    // active, while OnEnabled also waits for the component's own switch.
    r->SetEnabled(false);
    a.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"A.created"}));
    Frames(1);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Lines{"A.enabled"}));
}

TEST_F(LifecycleTest, DestroyWaitsForEndOfFrameAndDestroyNowActsAtOnce) {
    auto& a = Make("A");
    auto& b = Make("B");
    a.Add<Recorder>();
    b.Add<Recorder>();
    Frames(1);
    Take();
    Ptr<SceneObject> pa(&a), pb(&b);

    Destroy(&a);
    EXPECT_NE(pa, nullptr);  // still there for the rest of the frame
    EXPECT_TRUE(Take().empty());
    Frames(1);
    EXPECT_EQ(pa, nullptr);
    // A still takes part in the whole frame after Destroy was called. Its disabled and destroyed
    // callbacks come only after every late callback.
    EXPECT_EQ(Take(), (Lines{"A.frame", "B.frame", "A.late", "B.late", "A.disabled", "A.destroyed"}));

    DestroyNow(pb.Get());
    EXPECT_EQ(pb, nullptr);
    EXPECT_EQ(Take(), (Lines{"B.disabled", "B.destroyed"}));
    // Going through a handle to a destroyed object throws instead of reaching freed memory.
    EXPECT_THROW(pb->name(), NullHandleError);
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
    auto& a = Make("A");
    Ptr<SceneObject> p(&a);
    Destroy(&a, 0.5f);
    // The delay counts scaled time: each step of 0.01 s adds 0.005 s. After 50 steps that is 0.25
    // s, short of the 0.5 s asked for; after 102 it is 0.51 s. The two steps beyond 100 keep the
    // test off the exact limit, where rounding would decide.
    Time::SetScale(0.5f);
    Frames(50, 0.01);  // 0.25 s of game time
    EXPECT_NE(p, nullptr);
    Frames(52, 0.01);
    EXPECT_EQ(p, nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentTakesChildrenDisabledThenDestroyed) {
    auto& root = Make("Root");
    auto& child = Make("Child", &root.transform());
    root.Add<Recorder>();
    child.Add<Recorder>();
    Take();
    Ptr<Recorder> c(child.Get<Recorder>());
    DestroyNow(&root);
    // Teardown goes over the subtree twice: everything is disabled first, then destroyed, parent
    // before child in both passes.
    EXPECT_EQ(Take(), (Lines{"Root.disabled", "Child.disabled", "Root.destroyed", "Child.destroyed"}));
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    auto& a = Make("A");
    auto* r = a.Add<Recorder>();
    Take();
    // Destroying a component is deferred like destroying an object, so it still receives its first
    // frame and one full frame.
    Destroy(r);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"A.first", "A.frame", "A.late", "A.disabled", "A.destroyed"}));
    EXPECT_EQ(a.Get<Recorder>(), nullptr);
    EXPECT_EQ(a.components().size(), 1u);  // the transform
}

TEST_F(LifecycleTest, SceneTeardownDisablesEverythingBeforeDestroyingAnything) {
    auto& a = Make("A");
    auto& b = Make("B");
    a.Add<Recorder>();
    b.Add<Recorder>();
    Take();
    // The new scene is handed over as a function and the change happens during the next Frames
    // call, not here.
    app->RequestSceneChange([] { return std::make_unique<Scene>("Next", false); });
    Frames(1);
    auto lines = Take();
    // The old scene may still run callbacks in that frame before it goes, so only the last four
    // lines are compared.
    Lines tail(lines.end() - 4, lines.end());
    EXPECT_EQ(tail, (Lines{"A.disabled", "B.disabled", "A.destroyed", "B.destroyed"}));
    EXPECT_EQ(scene().name(), "Next");
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, QuitReachesEveryLiveComponentOnce) {
    Make("A").Add<Recorder>();
    Make("B", nullptr, false).Add<Recorder>();
    Frames(1);
    Take();
    app->Quit();
    // The second call must add nothing. B was never active, so it was never created and hears
    // nothing of quitting either.
    app->Quit();
    EXPECT_EQ(Take(), (Lines{"A.quit"}));
}

TEST_F(LifecycleTest, ExceptionInOnFrameIsLoggedAndTheRestOfTheFrameRuns) {
    Make("Bad").Add<Thrower>();
    auto* counter = Make("Good").Add<Counter>();
    Frames(2);
    // Good comes after Bad and still counts both frames, so an exception ends only the callback
    // that threw. The thrower is not dropped either: its message is logged once per frame.
    EXPECT_EQ(counter->frames, 2);
    EXPECT_EQ(log.Count(LogLevel::Exception, "boom in frame"), 2);
    EXPECT_TRUE(log.Contains("Bad (Thrower)") || log.Contains("Bad ("));
}

TEST_F(LifecycleTest, ComponentsEnabledDuringAFrameStartOnTheNextFrame) {
    struct Spawner : Component {
        void OnFrame() override {
            // Spawns only once; without the flag, later frames would add more recorders and spoil
            // the expected lines.
            if (!done) {
                done = true;
                sceneObject().scene().Create("Spawned").Add<Recorder>();
            }
        }
        bool done = false;
    };
    Make("S").Add<Spawner>();
    Frames(1);
    // Add runs created and enabled at once, inside the spawner's OnFrame, but the new component
    // joins the frame phases only from the next frame.
    EXPECT_EQ(Take(), (Lines{"Spawned.created", "Spawned.enabled"}));
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Spawned.first", "Spawned.frame", "Spawned.late"}));
}

TEST_F(LifecycleTest, OnlyOverriddenCallbacksAreRegistered) {
    Make("Q").Add<Quiet>();
    Make("C").Add<Counter>();
    Frames(1);
    EXPECT_EQ(app->FrameListSize(0), 1u);  // OnFrame: the counter only
    EXPECT_EQ(app->FrameListSize(1), 0u);  // nobody has OnLateFrame
    // The mask depends on the type alone: a class that does not override a callback lacks its bit
    // and takes no place in that frame list.
    EXPECT_EQ(CallbackMaskOf<Quiet>() & kOnFrame, 0u);
    EXPECT_NE(CallbackMaskOf<Counter>() & kOnFrame, 0u);
}

TEST_F(LifecycleTest, ProtectedOverridesAreDetected) {
    class Hidden : public Component {
    protected:
        // Protected on purpose: an override must be found whatever its access level.
        void OnLateFrame() override {}
    };
    EXPECT_NE(CallbackMaskOf<Hidden>() & kOnLateFrame, 0u);
    EXPECT_EQ(CallbackMaskOf<Hidden>() & kOnFrame, 0u);
}

TEST_F(LifecycleTest, ObjectTextFormsNameTheKind) {
    auto& a = Make("Boat");
    auto* c = a.Add<Counter>();
    EXPECT_EQ(a.ToString(), "Boat (SceneObject)");
    EXPECT_EQ(c->Type().name(), "Counter");
    EXPECT_NE(c->ToString().find("Boat ("), std::string::npos);
    // The cast gives the null pointer a type, so that the overload for objects is chosen.
    EXPECT_EQ(Text::Of(static_cast<Object*>(nullptr)), "null");
}

TEST_F(LifecycleTest, LookupsWalkSelfChildrenParentsAndScene) {
    auto& root = Make("Root");
    auto& mid = Make("Mid", &root.transform());
    auto& leaf = Make("Leaf", &mid.transform());
    // Created inactive. The lookups below pass over it by default and include it only when called
    // with true.
    auto& off = Make("Off", &root.transform(), false);
    auto* c1 = leaf.Add<Counter>();
    auto* c2 = off.Add<Counter>();
    root.SetTag("Island");
    EXPECT_EQ(root.FindInChildren<Counter>(), c1);
    EXPECT_EQ(root.FindAllInChildren<Counter>().size(), 1u);
    EXPECT_EQ(root.FindAllInChildren<Counter>(true).size(), 2u);
    // The search upwards starts at the object itself, so the leaf's own transform is found first.
    EXPECT_EQ(leaf.FindInParents<Transform>(), &leaf.transform());
    EXPECT_EQ(Scene::FindAll<Counter>().size(), 1u);
    EXPECT_EQ(Scene::FindAll<Counter>(true).size(), 2u);
    EXPECT_EQ(Scene::FindFirst<Counter>(), c1);
    EXPECT_EQ(Scene::FindByName("Leaf"), &leaf);
    EXPECT_EQ(Scene::FindByName("Off"), nullptr);
    EXPECT_EQ(Scene::FindAllByTag("Island").size(), 1u);
    // Get looks at its own object only; the counter on the child Leaf does not count.
    EXPECT_EQ(mid.Get<Counter>(), nullptr);
    (void)c2;
}

TEST_F(LifecycleTest, PtrsHashCompareAndServeAsKeys) {
    auto& a = Make("A");
    auto& b = Make("B");
    std::unordered_map<Ptr<SceneObject>, int> m;
    m[Ptr<SceneObject>(&a)] = 1;
    m[Ptr<SceneObject>(&b)] = 2;
    EXPECT_EQ(m.at(Ptr<SceneObject>(&a)), 1);
    EXPECT_NE(Ptr<SceneObject>(&a), Ptr<SceneObject>(&b));
    // A handle to a base type can be made from a derived pointer and still gives back the same
    // object.
    Ptr<Component> t(&a.transform());
    EXPECT_EQ(t.Get(), &a.transform());
    Ptr<SceneObject> none;
    EXPECT_EQ(none, nullptr);
    EXPECT_FALSE(none);
}

// Switches another object on from its own enabling, and adds a component to its own object.
class Switcher : public Component {
public:
    // May stay null, in which case only the recorder is added.
    SceneObject* other = nullptr;
    void OnEnabled() override {
        if (other) other->SetActive(true);
        sceneObject().Add<Recorder>();
    }
};

// Activation walks copies of each object's components and children; a walk started from a
// callback (here over a large subtree) sits inside the outer one and must not disturb it.
TEST_F(LifecycleTest, NestedActivationWalksEachSubtreeOnceInOrder) {
    auto& other = Make("Other", nullptr, false);
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) names.push_back(std::string("O").append(std::to_string(i)));
    for (const std::string& n : names) Make(n, &other.transform()).Add<Recorder>();
    auto& root = Make("Root", nullptr, false);
    root.Add<Switcher>()->other = &other;
    root.Add<Recorder>();
    Make("A", &root.transform()).Add<Recorder>();
    Make("B", &root.transform()).Add<Recorder>();

    root.SetActive(true);
    // The total is 88: 40 children of Other with two lines each make 80, and the four recorders on
    // Root, A and B add 8, as Root ends up with two.
    Lines lines = Take();
    // Creation of the added recorder runs as it is added; it is not walked a second time.
    ASSERT_EQ(lines.size(), 80u + 8u);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(lines[2 * i], names[i] + ".created");
        EXPECT_EQ(lines[2 * i + 1], names[i] + ".enabled");
    }
    // Other's lines come first because the switcher turns it on before it adds its recorder. The
    // first Root pair belongs to that added recorder, the second to the one that was there from
    // the start.
    EXPECT_EQ(Lines(lines.begin() + 80, lines.end()),
              (Lines{"Root.created", "Root.enabled", "Root.created", "Root.enabled", "A.created", "A.enabled", "B.created",
                     "B.enabled"}));

    // Other is not a child of Root, so it stays active and adds no lines here.
    root.SetActive(false);
    lines = Take();
    EXPECT_EQ(lines, (Lines{"Root.disabled", "Root.disabled", "A.disabled", "B.disabled"}));
}

}  // namespace

namespace {
// Lookups by an interface that is not an engine object.
struct Greeter {
    virtual ~Greeter() = default;
    virtual int Greet() const = 0;
};
class Friendly : public Engine::Component, public Greeter {
public:
    int Greet() const override { return 7; }
};

TEST_F(LifecycleTest, LookupsFindComponentsByAnInterface) {
    auto& o = Make("O");
    o.Add<Counter>();
    auto* f = o.Add<Friendly>();
    // Greeter is a second base, so its address inside the object may differ from f. The expected
    // pointer is therefore cast rather than compared raw.
    ASSERT_EQ(o.Get<Greeter>(), static_cast<Greeter*>(f));
    EXPECT_EQ(o.Get<Greeter>()->Greet(), 7);
    EXPECT_EQ(o.GetAll<Greeter>().size(), 1u);
    EXPECT_EQ(Make("P").Get<Greeter>(), nullptr);
}
}  // namespace

namespace {
// The object table grows while handles are held; they keep resolving, and the old storage is
// given back (the sanitizer build checks for leaks).
TEST_F(LifecycleTest, HandlesSurviveTheObjectTableGrowing) {
    std::vector<Ptr<SceneObject>> early;
    // These handles are taken before the mass creation below, so they have to live through any
    // growth of the table.
    for (int i = 0; i < 10; ++i) early.emplace_back(&Make("Early"));
    std::vector<SceneObject*> many;
    for (int i = 0; i < 20000; ++i) many.push_back(&Make("Many"));
    for (auto& p : early) ASSERT_NE(p, nullptr);
    EXPECT_EQ(early[3]->name(), "Early");
    // Removing the many others must not disturb the early handles, which are checked again after a
    // frame.
    for (SceneObject* o : many) DestroyNow(o);
    Frames(1);
    for (auto& p : early) EXPECT_NE(p, nullptr);
}
}  // namespace
