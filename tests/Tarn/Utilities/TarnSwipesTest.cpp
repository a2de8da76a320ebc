/*
 * Plays scripted touches through InputScript and compares the swipes that TarnSwipes reports with
 * expected lists. The fixture subscribes to the static SwipeHappened event and copies each report
 * into a vector. A gesture is first queued as touch steps and then played by running frames, so
 * nothing is reported until Frames() is called. The tests cover the distance threshold, the choice
 * of direction, release-only detection, cancelling and two fingers sharing one gesture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Input/InputScript.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/Utilities/TarnSwipes.h"

using namespace Engine;
using Tarn::Utilities::TarnSwipes;

namespace {

struct Reported {
    SwipeDirection direction;
    Vec2 start, end;
    bool operator==(const Reported&) const = default;
};

// Lets a failed comparison print readable swipes. The names are indexed by the enum's value, so
// their order must match SwipeDirection.
std::ostream& operator<<(std::ostream& os, const Reported& r) {
    static const char* names[] = {"Up", "Down", "Left", "Right"};
    return os << names[int(r.direction)] << " start (" << r.start.x << ", " << r.start.y << ") end (" << r.end.x
              << ", " << r.end.y << ")";
}

class TarnSwipesTest : public TarnTests::TarnTest {
protected:
    TarnSwipesTest() {
        // The event is static and outlives each test, so it is emptied before subscribing.
        TarnSwipes::SwipeHappened.Clear();
        TarnSwipes::SwipeHappened.Add(this, [this](SwipeData d) {
            reported.push_back({d.direction, d.startPosition, d.endPosition});
        });
        swipes = Make("Swipes").Add<TarnSwipes>();
    }
    // The handler captures this fixture, so it must be gone before the fixture is destroyed.
    ~TarnSwipesTest() override { TarnSwipes::SwipeHappened.Clear(); }

    // Finger 0 down at `from`, one frame per position of `moves`, then lifted (or cancelled) at
    // the last position.
    void Gesture(Vec2 from, const std::vector<Vec2>& moves, bool cancel = false) {
        InputScript& s = InputScript::Get();
        s.TouchBegin(0, from).Wait();
        for (Vec2 p : moves) s.TouchMove(0, p).Wait();
        if (cancel)
            s.TouchCancel(0).Wait();
        else
            s.TouchEnd(0, moves.empty() ? from : moves.back()).Wait();
        // The script waits once for the landing, once per move and once for the lift, which is
        // moves + 2; the extra frame lets the last step be handled.
        Frames(int(moves.size()) + 3);
    }

    std::vector<Reported> reported;
    TarnSwipes* swipes = nullptr;
};

// Returns count points, the first one step beyond from: 35 steps of 1 px from x = 100 give 101 to
// 135.
std::vector<Vec2> Steps(Vec2 from, Vec2 step, int count) {
    std::vector<Vec2> out;
    for (int i = 1; i <= count; ++i) out.push_back(from + step * float(i));
    return out;
}

TEST_F(TarnSwipesTest, GesturesReportSwipesPerStretchBeyondTheMinimum) {
    using D = SwipeDirection;
    const Vec2 o{100, 100};
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        bool releaseOnly;
        std::vector<Reported> expected;
        bool cancel = false;
    };
    // The distance must exceed 10 px, and each report starts a new stretch. In 1 px steps the
    // reports therefore come at 111, 122 and 133, and the last 2 px stay unreported. With
    // release-only detection just the net distance counts, so going out and back gives nothing. On
    // a diagonal tie the horizontal direction wins.
    const std::vector<Case> cases = {
        {"exactly 10 px", {{110, 100}}, false, {}},
        {"exactly 10 px, on release", {{110, 100}}, true, {}},
        {"exactly 10 px down", {{100, 90}}, false, {}},
        {"10.5 px right", {{110.5f, 100}}, false, {{D::Right, {110.5f, 100}, o}}},
        {"10.5 px right, on release", {{110.5f, 100}}, true, {{D::Right, {110.5f, 100}, o}}},
        {"10.5 px left", {{89.5f, 100}}, false, {{D::Left, {89.5f, 100}, o}}},
        {"10.5 px up", {{100, 110.5f}}, false, {{D::Up, {100, 110.5f}, o}}},
        {"10.5 px down", {{100, 89.5f}}, false, {{D::Down, {100, 89.5f}, o}}},
        {"mostly up", {{95, 112}}, false, {{D::Up, {95, 112}, o}}},
        {"diagonal tie up-right", {{120, 120}}, false, {{D::Right, {120, 120}, o}}},
        {"diagonal tie up-left", {{80, 120}}, false, {{D::Left, {80, 120}, o}}},
        {"diagonal tie down-left", {{80, 80}}, true, {{D::Left, {80, 80}, o}}},
        {"35 px in 1 px steps",
         Steps(o, {1, 0}, 35),
         false,
         {{D::Right, {111, 100}, o}, {D::Right, {122, 100}, {111, 100}}, {D::Right, {133, 100}, {122, 100}}}},
        {"35 px in 1 px steps, on release", Steps(o, {1, 0}, 35), true, {{D::Right, {135, 100}, o}}},
        {"out and back", {{130, 100}, {100, 100}}, false,
         {{D::Right, {130, 100}, o}, {D::Left, {100, 100}, {130, 100}}}},
        {"out and back, on release", {{130, 100}, {100, 100}}, true, {}},
        {"cancelled", {{150, 100}}, true, {}, true},
        {"cancelled after a swipe", {{150, 100}}, false, {{D::Right, {150, 100}, o}}, true},
    };
    for (const Case& c : cases) {
        // One component serves all cases, so each gesture must also leave no state that would
        // disturb the next.
        reported.clear();
        swipes->detectSwipeOnlyAfterRelease = c.releaseOnly;
        Gesture(o, c.moves, c.cancel);
        EXPECT_EQ(reported, c.expected) << c.name;
    }
}

TEST_F(TarnSwipesTest, EveryTouchFeedsTheOneGestureInOrder) {
    // A second finger landing restarts the stretch, so the first finger's move is measured from
    // where the second one landed; at the lifts, each touch in turn moves the gesture's end.
    InputScript& s = InputScript::Get();
    s.TouchBegin(0, {100, 100}).Wait();
    s.TouchBegin(1, {300, 100}).Wait();
    s.TouchMove(0, {120, 100}).Wait();
    // Both lifts fall in the same frame. Finger 0 at 120 is 180 px left of the landing at 300, and
    // finger 1's lift at 300 is 180 px back to the right, hence one swipe each way.
    s.TouchEnd(0, {120, 100}).TouchEnd(1, {300, 100}).Wait();
    Frames(5);
    EXPECT_EQ(reported, (std::vector<Reported>{{SwipeDirection::Left, {120, 100}, {300, 100}},
                                               {SwipeDirection::Right, {300, 100}, {120, 100}}}));
    EXPECT_EQ(swipes->fingerUpPosition, (Vec2{300, 100}));
}

TEST_F(TarnSwipesTest, MinimumDistanceIsAuthored) {
    swipes->minDistanceForSwipe = 50;
    // The first move covers 40 px, which is too little and must not restart the stretch. The
    // second is then measured from 100 and gives 60 px; measured from 140 it would be 20 and
    // nothing would be reported.
    Gesture({100, 100}, {{140, 100}, {160, 100}});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], (Reported{SwipeDirection::Right, {160, 100}, {100, 100}}));
}

}  // namespace
