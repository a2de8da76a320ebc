#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Error.h"
#include "Engine/Navigation/NavFixture.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Support/TempDir.h"

using namespace Engine;

namespace NavTests {
namespace {

class NavSurfaceTest : public NavTest {};

// A point, a search distance, and where the nearest mesh point should be (none when empty).
struct Probe {
    const char* what;
    Vec3 point;
    float maxDistance;
    // Empty means that the query must find nothing, not that the result is left unchecked.
    std::optional<Vec3> expected;
};

TEST_F(NavSurfaceTest, NearestPointFindsTheNearestPointWithinTheDistance) {
    auto& s = Surface();
    Ground(s, 20);
    // Stands on the ground from y = 0 to 3 and is 3 wide, so its middle is 1.5 from the nearest
    // wall and a reach of 1 from there stays inside.
    s.extraGeometry().AddBox({-5, 1.5f, -5}, {3, 3, 3});  // a closed building
    ASSERT_TRUE(s.Build());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The reaches sit just on either side of the true distance. From x = 15 the mesh edge at 9.3
    // is 5.7 away, so 6 finds it and 5 does not. From (13, 3, 0) the gaps are 3.7 across and 3
    // down, each below 4, but together about 4.8.
    const std::vector<Probe> probes = {
        {"on the ground", {2, 0, 3}, 0.5f, Vec3{2, 0, 3}},
        {"above the ground", {0, 5, 0}, 6, Vec3{0, 0, 0}},
        {"too high above", {0, 5, 0}, 4.5f, std::nullopt},
        // The walkable ground stops the agent radius (and a ledge cell) short of the edge at x = 10.
        {"off the shore", {15, 0, 0}, 6, Vec3{9.3f, 0, 0}},
        {"too far off the shore", {15, 0, 0}, 5, std::nullopt},
        // The distance is a sphere, not a box: this corner of the box reaches the ground.
        {"diagonal beyond reach", {13, 3, 0}, 4, std::nullopt},
        {"inside the building", {-5, 0, -5}, 1, std::nullopt},
        {"on the building's roof", {-5, 3.2f, -5}, 0.5f, Vec3{-5, 3, -5}},
        {"negative distance", {2, 0, 3}, -1, std::nullopt},
        {"not a number", {nan, 0, 0}, 5, std::nullopt},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        std::optional<Vec3> got = Navigation::NearestPoint(p.point, p.maxDistance);
        // Has to come before the reads below: once both sides agree, a result that is present
        // means `expected` can be read too.
        ASSERT_EQ(got.has_value(), p.expected.has_value());
        if (!got) continue;
        EXPECT_NEAR(got->x, p.expected->x, 0.25f);
        EXPECT_NEAR(got->z, p.expected->z, 0.25f);
        EXPECT_NEAR(got->y, p.expected->y, 0.15f);
        // The tolerances above could hide a point slightly out of reach, so the distance limit is
        // checked on its own.
        EXPECT_LE(Vec3::Distance(*got, p.point), p.maxDistance);
    }
}

TEST_F(NavSurfaceTest, MeshHeightsLieOnTheGround) {
    auto& s = Surface();
    const float tops[] = {0, 0.37f, 1.234f, -2.05f, 5};
    // Each slab is 0.3 thick and centred 0.15 below its top, which puts the top exactly at
    // tops[i]. Slabs 10 wide at a spacing of 12 leave gaps of 2, so no query is answered by a
    // neighbour.
    for (int i = 0; i < 5; ++i) s.extraGeometry().AddBox({float(i) * 12, tops[i] - 0.15f, 0}, {10, 0.3f, 10});
    // A 20 degree ramp rising along +z.
    s.extraGeometry().AddPlane({0, 0, 20}, {8, 8}, Quat::FromEuler(-20, 0, 0));
    ASSERT_TRUE(s.Build());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        for (Vec3 at : {Vec3{0, 0, 0}, Vec3{2.3f, 0, -1.7f}}) {
            auto p = Navigation::NearestPoint(at + Vec3{float(i) * 12, tops[i], 0}, 0.5f);
            ASSERT_TRUE(p);
            // Heights rounded to the nearest cell are off by at most half a cell. The small extra
            // absorbs float error.
            EXPECT_NEAR(p->y, tops[i], 0.5f * s.cellHeight + 1e-4f);
        }
    }
    for (float z : {18.0f, 20.0f, 22.0f}) {
        // The ramp turns about its middle at z = 20, where its height is 0. At z = 22 it is 2 *
        // tan(20°), about 0.73, and at z = 18 the same amount below 0.
        float ground = (z - 20) * std::tan(20 * 3.14159265f / 180);
        auto p = Navigation::NearestPoint({0, ground, z}, 0.5f);
        ASSERT_TRUE(p) << z;
        // Sloped ground is traced per voxel column, so it may sit up to a column's rise higher.
        EXPECT_NEAR(p->y, ground, s.cellHeight + s.cellSize * std::tan(20 * 3.14159265f / 180)) << z;
    }
}

TEST_F(NavSurfaceTest, NearestPointWithoutAMeshFindsNothing) {
    EXPECT_FALSE(Navigation::HasMesh());
    EXPECT_FALSE(Navigation::NearestPoint({0, 0, 0}, 100));
}

TEST_F(NavSurfaceTest, NearestPointKeepsToTheAreasAskedFor) {
    auto& s = Surface();
    s.extraGeometry().AddBox({-5, -0.5f, 0}, {8, 1, 8}, Quat::Identity(), 0);
    // This slab covers x = 2 to 10 and the first one x = -9 to -1. With the unwalkable strip of
    // about 0.7, its mesh starts near x = 2.7.
    s.extraGeometry().AddBox({6, -0.5f, 0}, {8, 1, 8}, Quat::Identity(), 2);
    ASSERT_TRUE(s.Build());
    Vec3 onFirst{-3, 0, 0};
    auto any = Navigation::NearestPoint(onFirst, 20);
    ASSERT_TRUE(any);
    EXPECT_NEAR(any->x, -3, 0.01f);
    // The point lies on the first slab, but the mask rules that out, so the query has to cross the
    // gap to ground 5.7 away.
    auto second = Navigation::NearestPoint(onFirst, 20, Navigation::Area(2));
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->x, 2.7f, 0.3f);  // the near edge of the second slab
    auto both = Navigation::NearestPoint(onFirst, 20, Navigation::Area(0) | Navigation::Area(2));
    ASSERT_TRUE(both);
    EXPECT_NEAR(both->x, -3, 0.01f);
    // No ground carries area 5, so even a reach that covers both slabs finds nothing.
    EXPECT_FALSE(Navigation::NearestPoint(onFirst, 20, Navigation::Area(5)));
}

TEST_F(NavSurfaceTest, OnlyUpwardFacesWithinTheSlopeAreGround) {
    auto& s = Surface();
    // A lone box: its top is ground, nothing is found at its bottom.
    s.extraGeometry().AddBox({0, 0.5f, 0}, {6, 1, 6});
    // A mirrored copy of a plane still faces up.
    Vec3 quad[4] = {{-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -3}};
    // In this order the cross product of the first two edges points up, so the triangles face up
    // before the transform is applied.
    const uint32_t up[6] = {0, 1, 2, 0, 2, 3};
    // The scale of -1 on x reverses the winding, which would turn the faces down if the
    // transformed points were taken in the same order.
    s.extraGeometry().AddMesh(quad, up, Mat4::TRS({20, 0, 0}, Quat::Identity(), {-1, 1, 1}));
    // A plane facing down is no ground.
    s.extraGeometry().AddPlane({0, 0, 20}, {6, 6}, Quat::FromEuler(180, 0, 0));
    // Ramps: 30 degrees is walkable at the default 45, 60 degrees is not.
    s.extraGeometry().AddPlane({-20, 0, 0}, {6, 6}, Quat::FromEuler(30, 0, 0));
    s.extraGeometry().AddPlane({-20, 0, 20}, {6, 6}, Quat::FromEuler(60, 0, 0));
    ASSERT_TRUE(s.Build());
    EXPECT_TRUE(Navigation::NearestPoint({0, 1, 0}, 0.3f));
    // The box spans y = 0 to 1, so a reach of 0.5 from its bottom cannot touch the top.
    EXPECT_FALSE(Navigation::NearestPoint({0, 0, 0}, 0.5f));
    EXPECT_TRUE(Navigation::NearestPoint({20, 0, 0}, 0.3f));
    EXPECT_FALSE(Navigation::NearestPoint({0, 0, 20}, 1));
    EXPECT_TRUE(Navigation::NearestPoint({-20, 0, 0}, 0.3f));
    EXPECT_FALSE(Navigation::NearestPoint({-20, 0, 20}, 1));
}

// A broken build: how to set it up, and a fragment of the error it logs.
struct BadBuild {
    const char* what;
    // Gets a fresh surface with default settings and spoils one thing. Cases about a setting add
    // valid ground first, so that the missing geometry is not what fails.
    std::function<void(NavSurface&)> setUp;
    const char* error;
};

TEST_F(NavSurfaceTest, AFailedBuildLogsWhyAndKeepsTheMeshInUse) {
    // This mesh has to outlast every failed build below.
    Island();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The 0.6 slab fails because the strip of about 0.7 lost at each side is wider than the slab
    // itself.
    const std::vector<BadBuild> cases = {
        {"no geometry", [](NavSurface&) {}, "no geometry"},
        {"zero cell size", [](NavSurface& s) { Ground(s, 10); s.cellSize = 0; }, "cell size"},
        {"upright slope limit", [](NavSurface& s) { Ground(s, 10); s.agentSlope = 90; }, "slope"},
        {"negative radius", [](NavSurface& s) { Ground(s, 10); s.agentRadius = -1; }, "radius"},
        {"not a number", [nan](NavSurface& s) { s.extraGeometry().AddTriangle({nan, 0, 0}, {0, 0, 1}, {1, 0, 0}); },
         "finite"},
        {"walls only", [](NavSurface& s) { s.extraGeometry().AddPlane({0, 0, 0}, {5, 5}, Quat::FromEuler(90, 0, 0)); },
         "walkable"},
        {"ground smaller than the agents", [](NavSurface& s) { s.extraGeometry().AddBox({0, 0, 0}, {0.6f, 1, 0.6f}); },
         "walkable"},
        {"far too many cells", [](NavSurface& s) { Ground(s, 10000); }, "too many cells"},
    };
    for (const BadBuild& c : cases) {
        SCOPED_TRACE(c.what);
        auto& s = Surface(c.what);
        c.setUp(s);
        // Drops the messages of the earlier cases, so that the counts below belong to this build.
        log.Clear();
        EXPECT_FALSE(s.Build());
        // Together with the next check this shows that the expected error was logged once and no
        // other error came with it.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1);
        EXPECT_FALSE(s.IsBuilt());
        // The island built first is still what the agents walk.
        EXPECT_TRUE(Navigation::NearestPoint({0, 0, 0}, 0.5f));
    }
}

TEST_F(NavSurfaceTest, ASwitchedOffSurfaceBuildsNothing) {
    auto& s = Surface();
    Ground(s, 10);
    s.SetEnabled(false);
    EXPECT_FALSE(s.Build());
    // A build on a switched-off surface is refused with a warning, unlike the faulty setups above,
    // which log errors.
    EXPECT_EQ(log.Count(LogLevel::Warning, "switched off"), 1);
    EXPECT_FALSE(Navigation::HasMesh());
}

TEST_F(NavSurfaceTest, TheSurfaceBuiltLastIsTheOneInUse) {
    auto& first = Island();
    auto& second = Surface("Other island");
    Ground(second, 10, {100, 0, 0});
    ASSERT_TRUE(second.Build());
    // The second build also changes the first surface: it no longer counts as built and reports no
    // polygons, though nothing was called on it.
    EXPECT_FALSE(first.IsBuilt());
    EXPECT_TRUE(second.IsBuilt());
    EXPECT_GT(second.PolygonCount(), 0);
    EXPECT_EQ(first.PolygonCount(), 0);
    EXPECT_FALSE(Navigation::NearestPoint({0, 0, 0}, 1));
    EXPECT_TRUE(Navigation::NearestPoint({100, 0, 0}, 1));
    // Taking the first one away leaves the mesh of the second.
    DestroyNow(&first.sceneObject());
    EXPECT_TRUE(Navigation::NearestPoint({100, 0, 0}, 1));
    // Removing the surface whose mesh is in use takes the mesh away, and the first island does not
    // come back.
    DestroyNow(&second.sceneObject());
    EXPECT_FALSE(Navigation::HasMesh());
}

TEST_F(NavSurfaceTest, AMeshIsBuiltOncePerGeometryAndLoadedWhenItComesBack) {
    auto& world = NavigationWorld::Get();
    auto& first = Island();
    const int polygons = first.PolygonCount();
    ASSERT_GT(polygons, 0);
    EXPECT_EQ(world.MeshBuildCount(), 1u);
    const std::optional<Vec3> near = Navigation::NearestPoint({3, 1, 2}, 2);
    ASSERT_TRUE(near);

    // A level torn down and loaded again: the same geometry loads the kept mesh, which agents walk.
    DestroyNow(&first.sceneObject());
    auto& again = Island();
    EXPECT_EQ(world.MeshBuildCount(), 1u);
    EXPECT_EQ(again.PolygonCount(), polygons);
    EXPECT_EQ(Navigation::NearestPoint({3, 1, 2}, 2), near);
    auto& agent = Agent("Walker", {-5, 0, -5});
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    EXPECT_GT(RunUntil([&] { return Flat(agent.transform().position(), {5, 0, 5}) < 0.5f; }), 0);

    // Any change of the geometry or the settings builds anew.
    auto& moved = Surface("Moved");
    Ground(moved, 20, {0, 0, 0.5f});
    ASSERT_TRUE(moved.Build());
    auto& finer = Surface("Finer");
    Ground(finer, 20);
    finer.cellSize = 0.25f;
    ASSERT_TRUE(finer.Build());
    EXPECT_EQ(world.MeshBuildCount(), 3u);
}

// Bakes shipped with the content are read, never written, and only used for the geometry they
// were baked from: a changed surface builds and writes its mesh into the bake folder.
TEST_F(NavSurfaceTest, AShippedBakeFolderIsReadFirstAndOnlyForItsOwnGeometry) {
    TestSupport::TempDir dir;
    const auto shipped = dir.path() / "Shipped", bakes = dir.path() / "Bakes";
    auto files = [](const std::filesystem::path& folder) {
        size_t n = 0;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) ++n;
        return n;
    };
    auto fresh = [&](const std::filesystem::path& shippedFolder, const std::filesystem::path& bakeFolder) {
        app.reset();
        app = std::make_unique<Application>();
        NavigationWorld::Get().SetShippedBakeFolder(shippedFolder.string());
        NavigationWorld::Get().SetBakeFolder(bakeFolder.string());
    };
    fresh("", shipped);  // what the rebake does: build into the folder that is shipped
    const int polygons = Island().PolygonCount();
    ASSERT_EQ(files(shipped), 1u);

    fresh(shipped, bakes);
    EXPECT_EQ(Island().PolygonCount(), polygons);
    EXPECT_EQ(NavigationWorld::Get().MeshBuildCount(), 0u);
    EXPECT_EQ(NavigationWorld::Get().ShippedBakeLoadCount(), 1u);
    EXPECT_TRUE(Navigation::NearestPoint({3, 0, 2}, 0.5f));
    EXPECT_EQ(files(bakes), 0u);  // nothing to keep: the shipped bake serves every launch

    // The content changed after the bake: the shipped file stays as it is and is not used.
    fresh(shipped, bakes);
    auto& moved = Surface("Moved");
    Ground(moved, 20, {0, 0, 0.5f});
    ASSERT_TRUE(moved.Build());
    EXPECT_EQ(NavigationWorld::Get().MeshBuildCount(), 1u);
    EXPECT_EQ(NavigationWorld::Get().ShippedBakeLoadCount(), 0u);
    EXPECT_EQ(files(shipped), 1u);
    EXPECT_EQ(files(bakes), 1u);
}

TEST_F(NavSurfaceTest, ABakeFolderCarriesMeshesToTheNextApplicationAndSurvivesBadFiles) {
    TestSupport::TempDir dir;
    const std::string folder = (dir.path() / "Bakes").string();
    auto freshIsland = [&] {
        app.reset();
        app = std::make_unique<Application>();
        NavigationWorld::Get().SetBakeFolder(folder);
        return Island().PolygonCount();
    };
    const int polygons = freshIsland();
    EXPECT_EQ(NavigationWorld::Get().MeshBuildCount(), 1u);
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    const auto size = std::filesystem::file_size(files[0]);

    EXPECT_EQ(freshIsland(), polygons);
    EXPECT_EQ(NavigationWorld::Get().MeshBuildCount(), 0u);
    EXPECT_TRUE(Navigation::NearestPoint({3, 0, 2}, 0.5f));

    // A cut-off file and one with a changed byte are built anew and written again.
    for (auto damage : {std::function<void()>([&] { std::filesystem::resize_file(files[0], size / 2); }),
                        std::function<void()>([&] {
                            std::fstream f(files[0], std::ios::in | std::ios::out | std::ios::binary);
                            f.seekp(std::streamoff(size - 12));
                            f.put('\x5a');
                        })}) {
        damage();
        EXPECT_EQ(freshIsland(), polygons);
        EXPECT_EQ(NavigationWorld::Get().MeshBuildCount(), 1u);
        EXPECT_EQ(std::filesystem::file_size(files[0]), size);
    }
}

TEST_F(NavSurfaceTest, GeometryRefusesBadAreasAndIndices) {
    NavGeometry g;
    EXPECT_THROW(g.AddTriangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 16), ArgumentRangeError);
    EXPECT_THROW(g.AddTriangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, -1), ArgumentRangeError);
    Vec3 points[3] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    // Three points allow the indices 0 to 2, so 3 is the first one outside.
    const uint32_t outside[3] = {0, 1, 3};
    EXPECT_THROW(g.AddMesh(points, outside, Mat4::Identity()), IndexError);
    // Four indices are one triangle and a leftover, which is refused although each index is in
    // range.
    const uint32_t partial[4] = {0, 1, 2, 0};
    EXPECT_THROW(g.AddMesh(points, partial, Mat4::Identity()), ArgumentError);
    // The refused calls must leave nothing behind, not even the valid triangles at the front of a
    // bad list.
    EXPECT_TRUE(g.empty());
    g.AddBox({0, 0, 0}, {2, 2, 2});
    NavGeometry h;
    h.AddPlane({0, 0, 0}, {1, 1});
    // The plane brings 2 triangles and the box 12, which makes 14. The box is the one solid, and
    // its first triangle moves from 0 to 2 because the plane's triangles come before it.
    h.Append(g);
    EXPECT_EQ(h.TriangleCount(), 14u);
    ASSERT_EQ(h.solids().size(), 1u);
    EXPECT_EQ(h.solids()[0].firstTriangle, 2);
    EXPECT_EQ(h.solids()[0].triangleCount, 12);
    // The box reaches 1 unit each way and the plane 0.5, so the joined bounds are those of the
    // box.
    EXPECT_EQ(h.bounds().Size(), (Vec3{2, 2, 2}));
}

TEST_F(NavSurfaceTest, AuthoredFieldsShapeTheMesh) {
    auto& o = Make("Authored", nullptr, false);
    auto* s = o.Add<NavSurface>();
    // Content sets these fields by name, so renaming one would break levels that were already
    // written.
    for (const char* name : {"agentRadius", "agentHeight", "agentClimb", "agentSlope", "cellSize", "cellHeight",
                             "minRegionArea", "collect", "layers", "area"})
        EXPECT_NE(s->Type().FindField(name), nullptr) << name;
    *static_cast<float*>(s->Type().FindField("agentRadius")->Address(s)) = 2.0f;
    EXPECT_EQ(ValueTypeOf<NavCollect>().EnumEntries().size(), 2u);
    // The object is switched on after the radius was written through its field, the order in which
    // authored values arrive before a component goes live.
    o.SetActive(true);
    Ground(*s, 20);
    ASSERT_TRUE(s->Build());
    // The wider agents keep two units from the shore.
    EXPECT_FALSE(Navigation::NearestPoint({9, 0, 0}, 0.5f));
    // The edge at x = 10 less the radius of 2 and a small margin gives about 7.9. With the default
    // radius the mesh would reach 9.3 and the probe at x = 9 would have hit, so the written value
    // did reach the build.
    auto p = Navigation::NearestPoint({10, 0, 0}, 3);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 7.9f, 0.25f);
}

}  // namespace
}  // namespace NavTests
