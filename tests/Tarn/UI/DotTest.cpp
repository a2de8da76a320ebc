/*
 * Checks the pips that show a small count: a single Dot swapping its on and off bodies, and a row
 * of them following a tracked counter. DotTest builds pips with both bodies and reads their state
 * from which body is active and which is being tweened. DotViewTest puts the counter on its own
 * object and activates the row last, so that the view finds its pips and draws. From then on a new
 * count reaches the row through its subscription, and Pattern turns the pips into text to compare.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Register.h"
#include "Engine/Tweening/Tweening.h"
#include "Tarn/Databases/TrackableValue.h"
#include "Tarn/UI/Dot.h"
#include "Tarn/UI/DotView.h"
#include "Tarn/UI/UiKitFixture.h"

using namespace Engine;
using Tarn::UI::Dot;

namespace {

// Owns a counter that a pip row borrows.
class Counter : public Component {
public:
    Tarn::Common::TrackableValue<int32_t> value{0};
};

class CounterDots : public Tarn::UI::DotView {
public:
    Ptr<Counter> counter;
    // Hands out the value together with its owner. Once the counter is destroyed the pointer reads
    // null, and the row gets an empty borrowed value instead of an address inside a dead
    // component.
    Tarn::UI::BorrowedValue<int32_t> Trackable() override {
        Counter* c = counter.Get();
        return c ? Tarn::UI::BorrowedValue<int32_t>(&c->value, c) : Tarn::UI::BorrowedValue<int32_t>();
    }
};

}  // namespace

ENGINE_REGISTER(Counter, Component)
ENGINE_REGISTER(CounterDots, Tarn::UI::DotView)

namespace {

class DotTest : public TarnTests::UiKitTest {
protected:
    Dot& MakeDot(const std::string& name, Transform* parent = nullptr, bool active = true) {
        auto& o = Make(name, parent ? parent : &canvas->transform(), active);
        auto* dot = o.Add<Dot>();
        dot->_onBody = &Make(name + "On", &o.transform());
        dot->_offBody = &Make(name + "Off", &o.transform());
        return *dot;
    }
    // Filled and Empty each look at both bodies, so a pip showing both or neither is in neither
    // state and appears as '?' in a pattern.
    static bool Filled(const Dot& d) { return d._onBody->IsActiveSelf() && !d._offBody->IsActiveSelf(); }
    static bool Empty(const Dot& d) { return !d._onBody->IsActiveSelf() && d._offBody->IsActiveSelf(); }
    static bool Punched(const SceneObject& body) { return Tweening::IsTweening(body.transform()); }
};

TEST_F(DotTest, APipBouncesOnlyAfterItsFirstTenthOfASecond) {
    struct Case {
        const char* name;
        int framesAfterStart;  // -1: set before the pip's first frame
        bool punch;
    };
    const Case cases[] = {{"before its first frame", -1, false},
                          {"in its first frame", 0, false},
                          {"after 0.083 s", 5, false},
                          {"after 0.117 s", 7, true},
                          {"after 1 s", 60, true}};
    for (const Case& c : cases) {
        Dot& dot = MakeDot("Dot");
        // One frame for the pip's start plus the count: at 60 frames a second, 5 more make 0.083
        // s, under the tenth, and 7 make 0.117 s, over it.
        if (c.framesAfterStart >= 0) Frames(1 + c.framesAfterStart);
        dot.SetIsFilled(true);
        EXPECT_TRUE(Filled(dot)) << c.name;
        EXPECT_EQ(Punched(*dot._onBody), c.punch) << c.name;
        EXPECT_FALSE(Punched(*dot._offBody)) << c.name;
        DestroyNow(&dot.sceneObject());
    }
}

TEST_F(DotTest, EmptyingALatePipBouncesItsOffBody) {
    Dot& dot = MakeDot("Dot");
    Frames(12);
    dot.SetIsFilled(false);
    EXPECT_TRUE(Empty(dot));
    EXPECT_TRUE(Punched(*dot._offBody));
    EXPECT_FALSE(Punched(*dot._onBody));
}

class DotViewTest : public DotTest {
protected:
    DotViewTest() {
        counter = Make("Counter").Add<Counter>();
        // The row stays inactive until the counter and the pips are in place, because enabling the
        // view is what collects the pips and draws them.
        auto& row = Make("Row", &canvas->transform(), false);
        view = row.Add<CounterDots>();
        view->counter = counter;
        for (int i = 0; i < 3; ++i) dots.push_back(&MakeDot("Dot" + std::to_string(i), &row.transform()));
        MakeDot("Hidden", &row.transform(), false);  // inactive pips take no part
        row.SetActive(true);
    }
    std::string Pattern() const {
        std::string s;
        for (Dot* d : dots) s += Filled(*d) ? 'x' : (Empty(*d) ? '.' : '?');
        return s;
    }

    Counter* counter = nullptr;
    CounterDots* view = nullptr;
    std::vector<Dot*> dots;
};

TEST_F(DotViewTest, RedrawFillsTheFirstPipsUpToTheCount) {
    EXPECT_EQ(view->_dots.size(), 3u);
    EXPECT_EQ(Pattern(), "...");  // drawn at enable
    // Counts past either end stop at the row: 7 fills all three pips and -4 fills none. The
    // int32_t limits guard against arithmetic on the count that would overflow.
    const std::pair<int32_t, const char*> cases[] = {{2, "xx."}, {3, "xxx"}, {7, "xxx"}, {1, "x.."},
                                                     {0, "..."}, {-4, "..."}, {INT32_MAX, "xxx"}, {INT32_MIN, "..."}};
    for (auto [count, pattern] : cases) {
        view->Redraw(count);
        EXPECT_EQ(Pattern(), pattern) << count;
    }
}

TEST_F(DotViewTest, TheRowFollowsTheCounterWhileEnabled) {
    counter->value.SetValue(2);
    EXPECT_EQ(Pattern(), "xx.");
    view->SetEnabled(false);
    counter->value.SetValue(1);
    EXPECT_EQ(Pattern(), "xx.");
    view->SetEnabled(true);  // drawn again from the current value
    EXPECT_EQ(Pattern(), "x..");
    // One handler after disabling and enabling again: the first subscription was removed, not
    // doubled.
    EXPECT_EQ(counter->value.Changed.Count(), 1u);
}

TEST_F(DotViewTest, ACounterDestroyedFirstLeavesNothingToUnsubscribe) {
    counter->value.SetValue(1);
    DestroyNow(&counter->sceneObject());
    Frames(1);  // the counter's memory is released at the end of the frame
    view->SetEnabled(false);
    // Enabling without a counter takes the empty branch of Trackable and must log nothing.
    view->SetEnabled(true);
    DestroyNow(&view->sceneObject());
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Exception) + log.Count(LogLevel::Error), 0);
}

}  // namespace
