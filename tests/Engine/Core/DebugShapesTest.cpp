/*
 * Draws each kind of debug shape twice, with durations 0 and 2, and counts the shapes of that kind
 * as frames pass. A single test runs a table of draw calls, stepping the engine to just before and
 * just after the 2 seconds have passed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Engine/Core/Debug.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

using DebugShapesTest = TestSupport::EngineTest;

size_t CountOf(Debug::Shape::Kind kind) {
    size_t n = 0;
    for (const Debug::Shape& s : Debug::Shapes()) n += s.kind == kind;
    return n;
}

// Every kind of shape lasts its duration in game time (here at half speed, so real time would
// give the wrong answer), and without one only the frame it was drawn in.
TEST_F(DebugShapesTest, ShapesLastTheirDurationInGameTime) {
    struct Case {
        const char* what;
        Debug::Shape::Kind kind;
        std::function<void(float)> draw;
    };
    const Case cases[] = {
        {"line", Debug::Shape::Line, [](float d) { Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::Red(), d); }},
        {"ray", Debug::Shape::Line, [](float d) { Debug::DrawRay({0, 0, 0}, {0, 1, 0}, Color::Red(), d); }},
        {"sphere", Debug::Shape::Sphere, [](float d) { Debug::DrawSphere({0, 0, 0}, 1, Color::Green(), d); }},
        {"wire sphere", Debug::Shape::WireSphere, [](float d) { Debug::DrawWireSphere({0, 0, 0}, 1, Color::Blue(), d); }},
        {"box", Debug::Shape::Box, [](float d) { Debug::DrawBox({0, 0, 0}, {1, 2, 3}, Color::White(), d); }},
    };
    Time::SetScale(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Line and ray both count as Line, so shapes left from one case would spoil the next.
        Debug::Clear();
        Frames(1);
        const float start = Time::Now();
        c.draw(0);
        c.draw(2);
        EXPECT_EQ(CountOf(c.kind), 2u) << "both are there the frame they are drawn in";
        Frames(1, 0.05);
        EXPECT_EQ(CountOf(c.kind), 1u) << "the one without a duration is gone after its frame";
        while (Time::Now() - start < 1.9f) Frames(1, 0.05);
        // At half speed a 0.05 frame adds 0.025 of game time, so the loop stops before about
        // 1.925. Unscaled time is then already near 3.8, well past the duration.
        EXPECT_LT(Time::Now() - start, 1.95f);
        EXPECT_EQ(CountOf(c.kind), 1u) << "still there at " << Time::Now() - start << " s";
        while (Time::Now() - start < 2.1f) Frames(1, 0.05);
        EXPECT_EQ(CountOf(c.kind), 0u) << "gone at " << Time::Now() - start << " s";
    }
}

}  // namespace
