#include "Engine/Rendering/UiPainter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Engine/UI/UiImage.h"

using namespace Engine;

namespace {

// Area of the filled part: a polygon, or a fan of triangles around the centre.
float Area(const UiPainter::FillShape& s) {
    float a = 0;
    size_t n = s.points.size();
    if (s.fan) {
        for (size_t i = 0; i + 1 < n; ++i) {
            Vec2 p = s.points[i] - s.centre, q = s.points[i + 1] - s.centre;
            a += (p.x * q.y - p.y * q.x) * 0.5f;
        }
        return a;
    }
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = s.points[i], q = s.points[(i + 1) % n];
        a += (p.x * q.y - p.y * q.x) * 0.5f;
    }
    return a;
}

bool Inside(const UiPainter::FillShape& s, Vec2 point) {
    // Counterclockwise shapes: the point is left of every edge (fan triangles checked one by one).
    auto left = [](Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) >= -1e-4f; };
    if (!s.fan) {
        for (size_t i = 0; i < s.points.size(); ++i)
            if (!left(s.points[i], s.points[(i + 1) % s.points.size()], point)) return false;
        return true;
    }
    for (size_t i = 0; i + 1 < s.points.size(); ++i)
        if (left(s.centre, s.points[i], point) && left(s.points[i], s.points[i + 1], point) &&
            left(s.points[i + 1], s.centre, point))
            return true;
    return false;
}

TEST(UiPainterTest, LinearFillsGrowFromTheirOrigin) {
    using F = FillMethod;
    struct Case {
        F method;
        int origin;
        Vec2 in, out;  // a point inside the 30% fill of a 100 x 50 rectangle, one outside
    };
    const Case cases[] = {
        {F::Horizontal, 0, {10, 25}, {40, 25}},
        {F::Horizontal, 1, {90, 25}, {60, 25}},
        {F::Vertical, 0, {50, 5}, {50, 20}},
        {F::Vertical, 1, {50, 45}, {50, 30}},
    };
    for (const Case& c : cases) {
        auto s = UiPainter::FillGeometry(int(c.method), c.origin, true, 0.3f, 100, 50);
        EXPECT_NEAR(Area(s), 0.3f * 5000, 1e-2f) << int(c.method) << "/" << c.origin;
        EXPECT_TRUE(Inside(s, c.in)) << int(c.method) << "/" << c.origin;
        EXPECT_FALSE(Inside(s, c.out)) << int(c.method) << "/" << c.origin;
    }
}

TEST(UiPainterTest, RadialFillsSweepFromTheirOriginInTheirDirection) {
    using F = FillMethod;
    // On a square, every eighth of a turn covers an eighth of the area.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f}) {
        for (bool clockwise : {true, false}) {
            for (int origin = 0; origin < 4; ++origin) {
                auto s = UiPainter::FillGeometry(int(F::Radial360), origin, clockwise, amount, 80, 80);
                EXPECT_NEAR(Area(s), amount * 6400, 0.5f) << amount << " " << clockwise << " " << origin;
            }
        }
    }
    // A quarter from the bottom, clockwise (y up): the lower-left quarter.
    auto quarter = UiPainter::FillGeometry(int(F::Radial360), 0, true, 0.25f, 80, 80);
    EXPECT_TRUE(Inside(quarter, {20, 20}));
    EXPECT_FALSE(Inside(quarter, {60, 20}));
    EXPECT_FALSE(Inside(quarter, {20, 60}));
    auto other = UiPainter::FillGeometry(int(F::Radial360), 0, false, 0.25f, 80, 80);
    EXPECT_TRUE(Inside(other, {60, 20}));

    // Radial 90 around the lower-left corner, clockwise: from the left edge towards the bottom.
    auto corner = UiPainter::FillGeometry(int(F::Radial90), 0, true, 0.5f, 80, 80);
    EXPECT_NEAR(Area(corner), 3200, 0.5f);
    EXPECT_TRUE(Inside(corner, {10, 60}));
    EXPECT_FALSE(Inside(corner, {60, 10}));
    // Radial 180 on the bottom edge: half of it is the left half.
    auto half = UiPainter::FillGeometry(int(F::Radial180), 0, true, 0.5f, 80, 40);
    EXPECT_NEAR(Area(half), 1600, 0.5f);
    EXPECT_TRUE(Inside(half, {20, 20}));
    EXPECT_FALSE(Inside(half, {60, 20}));
}

TEST(UiPainterTest, EmptyAndFullFills) {
    for (int method = 0; method < 5; ++method) {
        EXPECT_TRUE(UiPainter::FillGeometry(method, 0, true, 0, 10, 10).points.empty()) << method;
        EXPECT_TRUE(UiPainter::FillGeometry(method, 0, true, NAN, 10, 10).points.empty()) << method;
        EXPECT_TRUE(UiPainter::FillGeometry(method, 0, true, 1, 0, 10).points.empty()) << method;
        EXPECT_NEAR(Area(UiPainter::FillGeometry(method, 2, false, 1, 10, 20)), 200, 1e-3f) << method;
        EXPECT_NEAR(Area(UiPainter::FillGeometry(method, 3, true, 7, 10, 20)), 200, 1e-3f) << "clamped " << method;
    }
}

}  // namespace
