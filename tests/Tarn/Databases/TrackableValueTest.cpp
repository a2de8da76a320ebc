/*
 * Checks a value that compares each write with what it holds and tells its subscribers only when
 * the two differ. An optional initialiser can replace the constructor's value before first use.
 * Subscribers are identified by a target and, for member functions, the method, which is also how
 * they are removed. The new value is stored before the subscribers run, so a failing subscriber
 * cannot undo a write.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Tarn/Databases/TrackableValue.h"

using Tarn::Common::TrackableValue;

namespace {

// Offers a member function to subscribe, so that a removal can name the same object and method
// pair.
struct Listener {
    std::vector<int> seen;
    void OnChanged(int v) { seen.push_back(v); }
};

TEST(TrackableValueTest, ChangedFiresOnlyForRealChanges) {
    TrackableValue<int> value(1);
    Listener l;
    value.Changed.Add(&l, &Listener::OnChanged);
    value.SetValue(1);
    value.SetValue(2);
    value.SetValue(2);
    value.SetValue(3);
    EXPECT_EQ(l.seen, (std::vector<int>{2, 3}));
    EXPECT_EQ(value.Value(), 3);
}

TEST(TrackableValueTest, TheInitialiserRunsOnceBeforeTheFirstReadOrWrite) {
    int runs = 0;
    TrackableValue<float> read(300, [&] {
        ++runs;
        return 0.0f;
    });
    // The initialiser's 0 takes the place of the 300 passed to the constructor.
    EXPECT_EQ(read.Value(), 0);
    EXPECT_EQ(read.Value(), 0);
    EXPECT_EQ(runs, 1);

    // A first write compares against the initialised value: 300 is a change from 0.
    TrackableValue<float> written(300, [] { return 0.0f; });
    std::vector<float> seen;
    written.Changed.Add(&seen, [&](float v) { seen.push_back(v); });
    written.SetValue(300);
    EXPECT_EQ(seen, (std::vector<float>{300}));
    EXPECT_EQ(written.Value(), 300);
}

TEST(TrackableValueTest, FloatsCompareExactly) {
    TrackableValue<float> value(0.1f);
    int changes = 0;
    value.Changed.Add(&changes, [&](float) { ++changes; });
    value.SetValue(0.1f);
    // Floats near 0.1 are less than 1e-8 apart, so adding 1e-7 gives a different float. A
    // comparison with a usual tolerance would miss it.
    value.SetValue(0.1f + 1e-7f);
    EXPECT_EQ(changes, 1);
}

TEST(TrackableValueTest, AbsentReferencesAreEqual) {
    int a = 0;
    TrackableValue<int*> ref(nullptr);
    int changes = 0;
    ref.Changed.Add(&changes, [&](int*) { ++changes; });
    ref.SetValue(nullptr);
    ref.SetValue(&a);
    ref.SetValue(nullptr);
    // Null to null is silent, while null to &a and back to null are one change each.
    EXPECT_EQ(changes, 2);
}

TEST(TrackableValueTest, RemovalMatchesTargetAndMethod) {
    TrackableValue<int> value(0);
    Listener first, second;
    value.Changed.Add(&first, &Listener::OnChanged);
    value.Changed.Add(&first, &Listener::OnChanged);
    value.Changed.Add(&second, &Listener::OnChanged);
    // The first listener is subscribed twice and this takes away one entry, so the 5 below reaches
    // it once and not twice.
    value.Changed.Remove(&first, &Listener::OnChanged);
    value.SetValue(5);
    EXPECT_EQ(first.seen, (std::vector<int>{5}));
    EXPECT_EQ(second.seen, (std::vector<int>{5}));
    value.Changed.Remove(&first, &Listener::OnChanged);
    value.Changed.Remove(&first, &Listener::OnChanged);  // nothing left to remove
    value.SetValue(6);
    EXPECT_EQ(first.seen, (std::vector<int>{5}));
    EXPECT_EQ(second.seen, (std::vector<int>{5, 6}));
}

TEST(TrackableValueTest, ASubscriberExceptionReachesTheWriterAfterTheValueIsStored) {
    TrackableValue<int> value(0);
    std::vector<int> later;
    value.Changed.Add(&value, [](int) { throw std::runtime_error("listener failed"); });
    value.Changed.Add(&later, [&](int v) { later.push_back(v); });
    EXPECT_THROW(value.SetValue(4), std::runtime_error);
    EXPECT_EQ(value.Value(), 4);
    // The exception leaves SetValue() at once, so the subscriber added after the failing one is
    // not called for this write.
    EXPECT_TRUE(later.empty());
}

}  // namespace
