/*
 * Draws through each gizmo call once and reads back the shapes that the engine's debug store
 * recorded, in call order.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Debug.h"
#include "Support/EngineFixture.h"
#include "Tarn/Utilities/TarnGizmos.h"

using namespace Engine;

namespace {

using TarnGizmosTest = TestSupport::EngineTest;

TEST_F(TarnGizmosTest, GizmosRecordColouredSolidShapes) {
    // The store is reached through static calls, so it is emptied first; the size and the indexes
    // below count from zero.
    Debug::Clear();
    Tarn::TarnGizmos::Sphere({1, 2, 3}, 0.5f, Color::Red());
    Tarn::TarnGizmos::SphereWire({0, 1, 0}, 2, Color::Green());
    Tarn::TarnGizmos::Box({4, 0, 0}, {1, 2, 3}, Color::Blue());
    const auto& shapes = Debug::Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].kind, Debug::Shape::Sphere);
    EXPECT_EQ(shapes[0].a, Vec3(1, 2, 3));
    // A sphere keeps its radius in b.x, while a box keeps its full size vector in b.
    EXPECT_FLOAT_EQ(shapes[0].b.x, 0.5f);
    EXPECT_EQ(shapes[0].color, Color::Red());
    // The wire sphere is recorded as the same kind as the solid one.
    EXPECT_EQ(shapes[1].kind, Debug::Shape::Sphere);
    EXPECT_FLOAT_EQ(shapes[1].b.x, 2);
    EXPECT_EQ(shapes[1].color, Color::Green());
    EXPECT_EQ(shapes[2].kind, Debug::Shape::Box);
    EXPECT_EQ(shapes[2].a, Vec3(4, 0, 0));
    EXPECT_EQ(shapes[2].b, Vec3(1, 2, 3));
    EXPECT_EQ(shapes[2].color, Color::Blue());
}

}  // namespace
