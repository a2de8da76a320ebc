/*
 * Checks the built-in meshes as geometry, then the world bounds that views derive from them, and
 * finally the size rules of a render target. The mesh test runs one set of checks over a table of
 * shapes, using triangle winding and enclosed volume to find holes or flipped faces. The bounds
 * are read straight after the transform is set, without running a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Rendering/MeshView.h"
#include "Engine/Rendering/RenderTarget.h"
#include "Engine/Rendering/SpriteView.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

// What a shape must measure at unit scale. Open shapes enclose nothing, so their volume is not
// compared.
struct Shape {
    PrimitiveShape shape;
    Vec3 size;
    bool closed;
    float volume;  // of the ideal solid; the tessellation is a little smaller
};

// The round shapes have radius 0.5. The capsule is 2 high, which leaves a cylinder of height 1
// between two half spheres: 0.785 + 0.524 = 1.309.
const Shape kShapes[] = {
    {PrimitiveShape::Cube, {1, 1, 1}, true, 1.0f},
    {PrimitiveShape::Sphere, {1, 1, 1}, true, 3.14159265f / 6},
    {PrimitiveShape::Capsule, {1, 2, 1}, true, 3.14159265f * 0.25f * 1 + 4.0f / 3 * 3.14159265f * 0.125f},
    {PrimitiveShape::Cylinder, {1, 2, 1}, true, 3.14159265f * 0.25f * 2},
    {PrimitiveShape::Plane, {1, 0, 1}, false, 0},
    {PrimitiveShape::Quad, {1, 1, 0}, false, 0},
};

TEST(PrimitiveMeshTest, EveryShapeIsWellFormedAndFacesOutwards) {
    for (const Shape& s : kShapes) {
        const MeshData& m = PrimitiveMesh::Get(s.shape);
        SCOPED_TRACE(m.name);
        ASSERT_GT(m.TriangleCount(), 0u);
        ASSERT_EQ(m.indices.size() % 3, 0u);
        ASSERT_EQ(m.normals.size(), m.VertexCount());
        ASSERT_EQ(m.uvs.size(), m.VertexCount());
        EXPECT_TRUE(Math::NearlyEqual(m.bounds.Size(), s.size)) << m.bounds.Size().x << " " << m.bounds.Size().y << " " << m.bounds.Size().z;
        EXPECT_TRUE(Math::NearlyEqual(m.bounds.center, Vec3::Zero()));
        for (Vec3 n : m.normals) EXPECT_NEAR(n.Length(), 1, 1e-4);
        double volume = 0;
        int badFacing = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            uint32_t i0 = m.indices[t], i1 = m.indices[t + 1], i2 = m.indices[t + 2];
            // Stops the test on a bad index, before it is used to read the positions below.
            ASSERT_LT(std::max({i0, i1, i2}), m.VertexCount());
            Vec3 a = m.positions[i0], b = m.positions[i1], c = m.positions[i2];
            Vec3 cross = Vec3::Cross(b - a, c - a);
            ASSERT_GT(cross.Length(), 1e-7f) << "degenerate triangle " << t / 3;
            // The winding must agree with the stored normals: the cross product of the edges has
            // to point to the same side as the sum of the three corner normals.
            if (Vec3::Dot(cross, m.normals[i0] + m.normals[i1] + m.normals[i2]) <= 0) ++badFacing;
            // The signed volume of the tetrahedron from the origin to this triangle. Over a closed
            // surface the parts outside the solid cancel out, and the sum is the enclosed volume.
            volume += Vec3::Dot(a, Vec3::Cross(b, c)) / 6.0;
        }
        EXPECT_EQ(badFacing, 0);
        // Outward triangles of a closed surface enclose a positive volume; holes or flipped
        // triangles would show up as a wrong one.
        if (s.closed) {
            // Flat triangles cut the corners of round shapes, so 3% of deviation is allowed.
            EXPECT_NEAR(volume, s.volume, s.volume * 0.03);
        }
    }
}

TEST(PrimitiveMeshTest, MeshesAreMadeOnce) {
    // Compares addresses: repeated calls must return the same mesh object, not an equal copy.
    EXPECT_EQ(&PrimitiveMesh::Get(PrimitiveShape::Sphere), &PrimitiveMesh::Get(PrimitiveShape::Sphere));
    EXPECT_STREQ(PrimitiveMesh::Name(PrimitiveShape::Capsule), "Capsule");
    EXPECT_EQ(PrimitiveMesh::Get(PrimitiveShape::Plane).normals[0], Vec3::Up());
    EXPECT_EQ(PrimitiveMesh::Get(PrimitiveShape::Quad).normals[0], Vec3::Back());
}

using RenderBoundsTest = TestSupport::EngineTest;

TEST_F(RenderBoundsTest, BoundsFollowTheMeshAndTheTransform) {
    struct Case {
        PrimitiveShape shape;
        Vec3 position, euler, scale;
        Vec3 center, size;
    };
    // The last two columns are the expected world box. Turning the capsule by 90 degrees around z
    // lays its height of 2 along x, and a unit cube turned by 45 degrees around y is as wide as
    // its diagonal, 1.41421.
    const Case cases[] = {
        {PrimitiveShape::Cube, {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 1, 1}},
        {PrimitiveShape::Cube, {0, 0, 0}, {0, 0, 0}, {2, 3, 4}, {0, 0, 0}, {2, 3, 4}},
        {PrimitiveShape::Capsule, {0, 1, 0}, {0, 0, 90}, {1, 1, 1}, {0, 1, 0}, {2, 1, 1}},
        {PrimitiveShape::Cube, {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {0, 0, 0}, {1.41421f, 1, 1.41421f}},
        {PrimitiveShape::Plane, {0, 0, 0}, {0, 0, 0}, {10, 1, 10}, {0, 0, 0}, {10, 0, 10}},
    };
    for (const Case& c : cases) {
        auto& o = Make("Mesh");
        o.transform().SetPosition(c.position);
        o.transform().SetEulerAngles(c.euler);
        o.transform().SetLocalScale(c.scale);
        auto* v = o.Add<MeshView>();
        v->mesh = c.shape;
        Box3 b = v->bounds();
        EXPECT_TRUE(Math::NearlyEqual(b.center, c.center)) << PrimitiveMesh::Name(c.shape);
        EXPECT_NEAR(b.Size().x, c.size.x, 1e-4) << PrimitiveMesh::Name(c.shape);
        EXPECT_NEAR(b.Size().y, c.size.y, 1e-4) << PrimitiveMesh::Name(c.shape);
        EXPECT_NEAR(b.Size().z, c.size.z, 1e-4) << PrimitiveMesh::Name(c.shape);
    }
    // A child follows its parent.
    auto& parent = Make("Parent");
    parent.transform().SetPosition({5, 0, 0});
    auto& child = Make("Sprite", &parent.transform());
    child.transform().SetLocalPosition({0, 1, 0});
    auto* s = child.Add<SpriteView>();
    s->size = {2, 4};
    // The local offset (0, 1, 0) adds to the parent's (5, 0, 0); a sprite is flat, so its depth is
    // 0.
    EXPECT_TRUE(Math::NearlyEqual(s->bounds().center, Vec3(5, 1, 0)));
    EXPECT_TRUE(Math::NearlyEqual(s->bounds().Size(), Vec3(2, 4, 0)));
}

TEST(RenderTargetTest, ResizeChecksTheSizeAndCountsVersions) {
    RenderTarget t;
    uint32_t v = t.version();
    // Relies on a new target being 512 x 512. Setting the same size must not raise the version, so
    // code that compares versions sees no change.
    t.Resize(512, 512);  // unchanged
    EXPECT_EQ(t.version(), v);
    t.Resize(1024, 256);
    EXPECT_EQ(t.version(), v + 1);
    EXPECT_FLOAT_EQ(t.aspect(), 4);
    // Zero, negative and too large sizes are refused before anything is stored, so the width of
    // the last valid call remains.
    for (auto [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{9000, 10}}) {
        EXPECT_THROW(t.Resize(w, h), ArgumentRangeError);
        EXPECT_EQ(t.width, 1024);
    }
}

}  // namespace
