/*
 * Pins down which bindings an Event calls and in what order. Listeners append tagged values to a
 * shared vector or count their calls, so a test can compare the result of Raise with what Add and
 * Remove left bound.
 */
#include <gtest/gtest.h>

#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

// Both methods put the tag first, so for the value 1 On writes "a1" and Other "ao1", which shows
// listener and method in one entry.
struct Listener {
    std::vector<std::string>* out;
    std::string tag;
    void On(int v) { out->push_back(tag + std::to_string(v)); }
    void Other(int v) { out->push_back(tag + "o" + std::to_string(v)); }
};

class ListenerComponent : public Component {
public:
    int hits = 0;
    void On(int) { ++hits; }
};

using EventTest = TestSupport::EngineTest;

TEST_F(EventTest, SameMethodTwiceIsCalledTwiceAndRemovalTakesTheLastMatch) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> e;
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    e.Add(&a, &Listener::On);
    e.Add(&a, &Listener::Other);
    e.Raise(1);
    EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "a1", "ao1"}));

    out.clear();
    e.Remove(&a, &Listener::On);  // the third binding goes, the first stays
    e.Remove(&b, &Listener::Other);  // not bound: nothing happens
    e.Raise(2);
    EXPECT_EQ(out, (std::vector<std::string>{"a2", "b2", "ao2"}));
}

TEST_F(EventTest, RaisingWalksASnapshot) {
    std::vector<std::string> out;
    Listener late{&out, "late"};
    Event<int> e;
    int key = 0;
    // The address of key serves only as the identity of this binding, so that the lambda can later
    // be removed by it.
    e.Add(&key, [&](int v) {
        out.push_back("first" + std::to_string(v));
        e.Add(&late, &Listener::On);  // not called in this raise
        e.Remove(&key);               // still called in this raise... it is running now
    });
    Listener second{&out, "second"};
    e.Add(&second, &Listener::On);
    e.Raise(1);
    EXPECT_EQ(out, (std::vector<std::string>{"first1", "second1"}));
    out.clear();
    e.Raise(2);
    EXPECT_EQ(out, (std::vector<std::string>{"second2", "late2"}));
}

TEST_F(EventTest, BindingsToDestroyedObjectsAreSkippedAndDropped) {
    auto* c = Make("L").Add<ListenerComponent>();
    Event<int> e;
    e.Add(c, &ListenerComponent::On);
    e.Raise(1);
    EXPECT_EQ(c->hits, 1);
    DestroyNow(&c->sceneObject());
    // The dead binding is no longer counted even before the next raise.
    EXPECT_EQ(e.Count(), 0u);
    e.Raise(2);  // would be a use after free without the guard
    Frames(1);
}

TEST_F(EventTest, ExceptionsReachTheRaiserAndStopTheWalk) {
    Event<> e;
    int after = 0;
    int k1 = 0, k2 = 0;
    // Bound first and therefore called first, so its exception keeps the second handler from
    // running.
    e.Add(&k1, [] { throw std::runtime_error("handler"); });
    e.Add(&k2, [&] { ++after; });
    EXPECT_THROW(e.Raise(), std::runtime_error);
    EXPECT_EQ(after, 0);
}

TEST_F(EventTest, FreeFunctionsBindAndUnbind) {
    // A local struct's function cannot use automatic variables, hence the static, which is reset
    // on each run.
    static int calls;
    calls = 0;
    struct F {
        static void Hit() { ++calls; }
    };
    Event<> e;
    e.Add(&F::Hit);
    e.Raise();
    e.Remove(&F::Hit);
    e.Raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
