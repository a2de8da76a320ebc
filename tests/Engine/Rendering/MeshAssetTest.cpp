/*
 * Tests mesh assets from the file on disk to the drawn pixel. The first fixture writes small glTF
 * files into a temporary content folder, and its tests load them and compare geometry, materials,
 * node templates, colliders and navigation with the known shapes. Broken variants of the same
 * files must fail with a content error and leave nothing loaded, and the content checker must
 * report them. The second fixture reads its models from memory and draws them offscreen, so it
 * needs no content folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Navigation/NavSurface.h"
#include "Engine/Navigation/Navigation.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshAsset.h"
#include "Engine/Rendering/MeshView.h"
#include "Engine/Rendering/Png.h"
#include "RenderTestSupport.h"
#include "Support/EngineFixture.h"
#include "Support/GltfFixture.h"
#include "Support/TempDir.h"

using namespace Engine;
namespace G = TestSupport::Gltf;

namespace Engine {
// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the namespace
// of Vec3. In the unnamed namespace below, it would not be found for values printed inside the
// library's own templates.
void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace Engine

namespace {

std::string Str(Vec3 v) { return ::testing::PrintToString(v); }

// A content folder holding the two fixtures: a tetrahedron as .glb, a two-part box as .gltf
// with its buffer in a file of its own, and an asset naming each.
class MeshAssetTest : public TestSupport::EngineTest {
protected:
    // GltfText fills bin as it builds the text, so Box.bin can be written only after that call.
    // The buffer name passed to it is relative to the .gltf file, hence Buffers/Box.bin there and
    // Meshes/Buffers/Box.bin in the content folder.
    MeshAssetTest() {
        std::string bin;
        dir.Write("Meshes/Tetra.glb", G::Glb(G::Tetrahedron()));
        dir.Write("Meshes/Box.gltf", G::GltfText(G::TwoPartBox(), bin, "Buffers/Box.bin"));
        dir.Write("Meshes/Buffers/Box.bin", bin);
        dir.Write("Resources/Tetra.json", R"({"$type": "MeshAsset", "file": "Meshes/Tetra.glb"})");
        dir.Write("Resources/Box.json", R"({"$type": "MeshAsset", "file": "Meshes/Box.gltf"})");
        Assets::SetContentFolder(dir.str());
    }
    ~MeshAssetTest() override {
        // The application goes first, while the content folder is still set and dir still exists.
        // Left to the base class, it would outlive dir, because members of a derived class are
        // destroyed before its base.
        app.reset();
        Assets::SetContentFolder("");
    }
    // The asset name also serves as the name of the scene object. The asset is loaded through
    // Assets, so views made with the same name refer to the same asset, as the tests that compare
    // against Assets::Load expect.
    MeshView& View(const char* asset, Vec3 at = {}, Vec3 scale = {1, 1, 1}) {
        auto& o = Make(asset);
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(scale);
        auto* v = o.Add<MeshView>();
        v->meshAsset = Assets::Load<MeshAsset>(asset);
        return *v;
    }
    TestSupport::TempDir dir;
};

// Every triangle and every vertex normal faces away from the middle of the (convex) mesh, as the
// engine's meshes do.
void ExpectFacingOutwards(const MeshData& m) {
    // The average of the vertices lies inside a convex mesh, so a vector from it to a face or
    // corner points outwards. On a concave mesh the checks below could fail for correct geometry.
    Vec3 middle;
    for (Vec3 p : m.positions) middle += p;
    middle /= float(m.positions.size());
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        // The sign of the cross product depends on the order of the three corners, so this catches
        // a triangle whose winding was not turned round when the X axis was mirrored. The normals
        // are checked separately below, since they are stored data that the winding does not
        // affect.
        EXPECT_GT(Vec3::Dot(Vec3::Cross(b - a, c - a), (a + b + c) / 3 - middle), 0) << m.name << " triangle " << i / 3;
    }
    for (size_t i = 0; i < m.positions.size(); ++i)
        EXPECT_GT(Vec3::Dot(m.normals[i], m.positions[i] - middle), 0) << m.name << " normal " << i;
}

TEST_F(MeshAssetTest, FixturesLoadWithTheirCountsMaterialsAndFrame) {
    MeshAsset* tetra = Assets::Load<MeshAsset>("Tetra");
    MeshAsset* box = Assets::Load<MeshAsset>("Box");
    ASSERT_TRUE(tetra && box);

    ASSERT_EQ(tetra->MeshCount(), 1u);
    const MeshData& t = *tetra->Mesh(0);
    EXPECT_EQ(t.VertexCount(), 4u);
    EXPECT_EQ(t.indices.size(), 12u);
    EXPECT_EQ(t.PartCount(), 1u);
    ASSERT_EQ(tetra->MaterialCount(), 1u);
    EXPECT_EQ(tetra->MaterialAt(0)->color, Color(1, 0, 0, 1));
    // glTF's +X is the engine's -X: the corner at glTF (1, 0, 0) lands at (-1, 0, 0).
    EXPECT_NEAR(t.bounds.Min().x, -1, 1e-6f);
    EXPECT_NEAR(t.bounds.Max().x, 0, 1e-6f);
    EXPECT_NEAR(t.bounds.Max().y, 1.5f, 1e-6f);
    ExpectFacingOutwards(t);

    const MeshData& b = *box->Mesh(0);
    // Six faces with four corners each give 24 vertices, because corners are not shared between
    // faces. Two triangles a face give 6 * 2 * 3 = 36 indices, split into 6 for the top and 30 for
    // the other five faces.
    EXPECT_EQ(b.VertexCount(), 24u);
    EXPECT_EQ(b.indices.size(), 36u);
    ASSERT_EQ(b.parts.size(), 2u);
    EXPECT_EQ(b.parts[0].indexCount, 6u);
    EXPECT_EQ(b.parts[1].firstIndex, 6u);
    EXPECT_EQ(b.parts[1].indexCount, 30u);
    ASSERT_EQ(box->MaterialCount(), 2u);
    EXPECT_EQ(box->MaterialAt(b.parts[0].material)->color, Color(0, 1, 0, 1));
    EXPECT_NEAR(box->MaterialAt(b.parts[0].material)->emissionColor.r, 0.1f, 1e-6f);
    EXPECT_EQ(box->MaterialAt(b.parts[1].material)->color, Color(0, 0, 1, 1));
    EXPECT_EQ(b.colors.size(), 24u);
    ExpectFacingOutwards(b);
    // The top part is the face at +Y.
    for (uint32_t i = 0; i < 6; ++i) EXPECT_NEAR(b.positions[b.indices[i]].y, 0.5f, 1e-6f);

    // The reader may reorder triangles (for the vertex cache), never change them: the same
    // corner sets as the file's, part by part.
    G::MeshFile model = G::TwoPartBox();
    // Indices in the model count from zero within each part, while those of the loaded mesh run
    // over all its vertices. base is the number of vertices in the earlier parts, so it is added
    // to the file's side only. The loop header adds the current part's count before it increments
    // part; the other way round it would skip the first part and read past the last.
    for (size_t part = 0, base = 0; part < 2; base += model.meshes[0][part].positions.size(), ++part) {
        auto triples = [](const uint32_t* at, size_t count, size_t offset) {
            std::multiset<std::array<uint32_t, 3>> out;
            for (size_t i = 0; i < count; i += 3) {
                std::array<uint32_t, 3> t{uint32_t(at[i] + offset), uint32_t(at[i + 1] + offset), uint32_t(at[i + 2] + offset)};
                // Sorting makes a triangle equal to itself whichever corner comes first, and the
                // multiset ignores the order of triangles but still counts duplicates. Sorting
                // also hides a flipped winding, which ExpectFacingOutwards has already covered.
                std::sort(t.begin(), t.end());
                out.insert(t);
            }
            return out;
        };
        const auto& file = model.meshes[0][part].indices;
        EXPECT_EQ(triples(b.indices.data() + b.parts[part].firstIndex, b.parts[part].indexCount, 0),
                  triples(file.data(), file.size(), base));
    }

    // The same box with its buffer embedded as data reads the same.
    MeshAsset embedded;
    // Read is called directly on a local asset, without the content folder's JSON or Assets.
    // Positions and indices are compared exactly, so both ways of storing the buffer must go
    // through the same conversion and the same reordering.
    embedded.Read(G::GltfEmbedded(G::TwoPartBox()), "Embedded.gltf", dir.path(), dir.path());
    ASSERT_EQ(embedded.MeshCount(), 1u);
    EXPECT_EQ(embedded.Mesh(0)->positions, b.positions);
    EXPECT_EQ(embedded.Mesh(0)->indices, b.indices);
}

TEST_F(MeshAssetTest, MeshViewSlotsFallBackToTheFilesMaterials) {
    MeshView& view = View("Box");
    EXPECT_EQ(view.MaterialCount(), 2u);
    EXPECT_EQ(view.DrawMaterial(0)->color, Color(0, 1, 0, 1));
    EXPECT_EQ(view.DrawMaterial(1)->color, Color(0, 0, 1, 1));
    // Writing to a slot copies the file's material for this view only.
    view.SetColor(Material::kMainColor, Color::Red(), 1);
    EXPECT_EQ(view.DrawMaterial(1)->color, Color::Red());
    EXPECT_EQ(Assets::Load<MeshAsset>("Box")->MaterialAt(1)->color, Color(0, 0, 1, 1));
    EXPECT_NEAR(view.localBounds().extents.y, 0.5f, 1e-6f);
    // The file has a single mesh, so index 3 is out of range. The view answers with empty mesh
    // data and does not throw.
    view.meshIndex = 3;
    EXPECT_TRUE(view.meshData().indices.empty());
}

TEST_F(MeshAssetTest, NodeHierarchyInstantiatesAsTemplate) {
    MeshAsset* box = Assets::Load<MeshAsset>("Box");
    SceneObject* root = box->Template();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root, box->Template()) << "built once";
    // The template is a scene object that serves as the source for Instantiate. The copy's root
    // stands for the file as a whole, and the file's nodes hang below it: Crate first, then Marker
    // as a child of Crate.
    SceneObject& copy = Instantiate(*root, Vec3{5, 0, 0}, Quat::Identity());
    ASSERT_EQ(copy.transform().childCount(), 1);
    SceneObject& crate = copy.transform().GetChild(0)->sceneObject();
    EXPECT_EQ(crate.name(), "Crate");
    MeshView* view = crate.Get<MeshView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->meshAsset.Get(), box);
    EXPECT_EQ(view->meshData().indices.size(), 36u);
    ASSERT_EQ(crate.transform().childCount(), 1);
    Transform& marker = *crate.transform().GetChild(0);
    EXPECT_EQ(marker.sceneObject().name(), "Marker");
    EXPECT_EQ(marker.sceneObject().Get<MeshView>(), nullptr);
    // The copy is placed at x = 5 and the marker's own offset is mirrored to -1, so it ends up at
    // (4, 2, 3). An offset that missed the change of axis would put it at x = 6.
    EXPECT_TRUE(Vec3::Distance(marker.position(), Vec3{5 - 1, 2, 3}) < 1e-5f) << Str(marker.position());
}

TEST_F(MeshAssetTest, ConvexAndTriangleCollidersHitTheMeshFaces) {
    MeshView& convex = View("Box", {0, 0, 0}, {2, 2, 2});
    convex.sceneObject().Add<Collider>()->MakeConvex(convex.meshData());
    // Each corner of a box belongs to three faces, so the 24 vertices hold every position three
    // times. The collider keeps one of each: 24 / 3 = 8.
    EXPECT_EQ(convex.sceneObject().Get<Collider>()->points().size(), 8u) << "corners once each";
    // This box stands 20 units away so that rays at one collider cannot meet the other. Scaled by
    // (10, 1, 10), it spans x from 15 to 25 and keeps its top at y = 0.5.
    MeshView& level = View("Box", {20, 0, 0}, {10, 1, 10});
    level.sceneObject().Add<Collider>()->MakeTriangleMesh(level.meshData());
    Frames(1);

    struct Case {
        Vec3 from, direction, expectedPoint;
    };
    const Case cases[] = {
        {{0, 10, 0}, {0, -1, 0}, {0, 1, 0}},     // top of the box scaled by 2
        {{0, -10, 0}, {0, 1, 0}, {0, -1, 0}},    // bottom
        {{-10, 0.5f, 0}, {1, 0, 0}, {-1, 0.5f, 0}},
        {{0, 0.3f, 10}, {0, 0, -1}, {0, 0.3f, 1}},
        {{20, 10, 2}, {0, -1, 0}, {20, 0.5f, 2}},  // the triangle mesh's top
        {{20, -10, 2}, {0, 1, 0}, {20, -0.5f, 2}},
    };
    for (const Case& c : cases) {
        auto hit = Physics::CastRay(Ray(c.from, c.direction), 100);
        ASSERT_TRUE(hit) << Str(c.from);
        EXPECT_LT(Vec3::Distance(hit->point, c.expectedPoint), 0.02f) << Str(c.from) << " hit " << Str(hit->point);
    }
    // The ray at x = 3 passes between the convex box, which ends at x = 1, and the level, which
    // begins at x = 15. A hit here would mean that a collider is larger than its mesh.
    EXPECT_FALSE(Physics::CastRay(Ray({3, 10, 0}, {0, -1, 0}), 100)) << "beside the box";

    // Authored without points, a mesh collider takes the mesh its object's view draws.
    MeshView& authored = View("Tetra", {-20, 0, 0});
    auto* collider = authored.sceneObject().Add<Collider>();
    EXPECT_TRUE(collider->points().empty());
    EXPECT_EQ(collider->shape(), ColliderShape::Box) << "a box stays a box";
    auto& late = Make("Late");
    late.transform().SetPosition({-30, 0, 0});
    // The object stays inactive while its view and collider are set up, so the collider first
    // becomes active with both the mesh asset and the triangle shape in place. No mesh data is
    // handed to it; it has to find the view on its own object.
    late.SetActive(false);
    late.Add<MeshView>()->meshAsset = Assets::Load<MeshAsset>("Box");
    late.Add<Collider>()->SetShape(ColliderShape::TriangleMesh);
    late.SetActive(true);
    Frames(1);
    auto hit = Physics::CastRay(Ray({-30, 10, 0}, {0, -1, 0}), 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.5f, 0.02f);
    // triangles() holds one entry per corner, not per triangle: 12 triangles give 36.
    EXPECT_EQ(late.Get<Collider>()->triangles().size(), 36u);
}

TEST_F(MeshAssetTest, NavigationSurfaceFromAMeshAssetLiesOnItsTop) {
    auto& surface = *Make("Surface").Add<NavSurface>();
    surface.sources = NavSources::Meshes;
    // The box is made a child of the surface before Build, so that its mesh is there as a source
    // when the surface is built. Scaled by (12, 1, 12), its top is a 12 by 12 floor at y = 0.5.
    View("Box", {0, 0, 0}, {12, 1, 12}).transform().SetParent(&surface.transform());
    ASSERT_TRUE(surface.Build());
    auto p = Navigation::NearestPoint({1, 3, 1}, 5);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->y, 0.5f, 0.15f) << Str(*p);
    EXPECT_NEAR(p->x, 1, 0.3f);
    // The underside is at y = -0.5, which is 2.5 units from the query point and out of reach for a
    // radius of 1. The earlier query starts 2.5 units above the top and succeeds with a radius of
    // 5.
    EXPECT_FALSE(Navigation::NearestPoint({0, -3, 0}, 1)) << "nothing walkable below";
}

// Broken mesh files: each a content error with its message, nothing loaded.
TEST_F(MeshAssetTest, BrokenFilesAreContentErrorsAndLoadNothing) {
    const std::string glb = G::Glb(G::Tetrahedron());
    std::string bin;
    const std::string gltf = G::GltfText(G::TwoPartBox(), bin, "Buffers/Box.bin");
    // Each call parses the intact text again, so an edit affects its own case only and the cases
    // can be reordered or removed freely.
    auto edited = [&](auto edit) {
        nlohmann::json j = nlohmann::json::parse(gltf);
        edit(j);
        return j.dump();
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // A binary glTF begins with four bytes of magic and four of version, which is where the substr
    // offsets 4 and 8 come from. The version string is built with an explicit length because it
    // contains zero bytes, at which a plain literal would end.
    const Case cases[] = {
        {"truncated binary", glb.substr(0, glb.size() / 2), "truncated glTF binary"},
        {"only a header", glb.substr(0, 14), "truncated glTF binary"},
        {"wrong magic", "glTX" + glb.substr(4), "neither JSON nor a glTF binary"},
        {"binary of version 1", glb.substr(0, 4) + std::string("\1\0\0\0", 4) + glb.substr(8), "version 1"},
        {"empty file", "", "neither JSON nor a glTF binary"},
        {"truncated text", gltf.substr(0, gltf.size() - 40), "neither JSON nor a glTF binary"},
        {"absolute buffer path", edited([](auto& j) { j["buffers"][0]["uri"] = "/etc/passwd"; }), "is absolute"},
        {"buffer path out of the folder", edited([](auto& j) { j["buffers"][0]["uri"] = "../../Box.bin"; }), "\"..\""},
        {"escaped ..", edited([](auto& j) { j["buffers"][0]["uri"] = "%2e%2e/Box.bin"; }), "\"..\""},
        {"another protocol", edited([](auto& j) { j["buffers"][0]["uri"] = "http://example.com/Box.bin"; }), "names a protocol"},
        {"missing buffer file", edited([](auto& j) { j["buffers"][0]["uri"] = "Buffers/None.bin"; }), "unreadable glTF"},
        {"buffer shorter than said", edited([](auto& j) { j["buffers"][0]["byteLength"] = 100000; }), "unreadable glTF"},
        {"buffer over the limit", edited([](auto& j) { j["buffers"][0]["byteLength"] = uint64_t(1) << 40; }), "larger than"},
        {"view out of the buffer", edited([](auto& j) { j["bufferViews"][0]["byteOffset"] = 1u << 20; }), ""},
        {"accessor past its view", edited([](auto& j) { j["accessors"][0]["count"] = 5000; }), "run past the buffer view"},
        {"index past the vertices", edited([](auto& j) {
             j["meshes"][0]["primitives"][0]["attributes"].erase("NORMAL");
             j["accessors"][0]["count"] = 2;
         }), "is past the"},
        {"too many nodes", edited([](auto& j) { j["nodes"] = nlohmann::json::array(); for (int i = 0; i < 5000; ++i) j["nodes"].push_back({{"name", "n"}}); }), "too many nodes"},
        {"node cycle", edited([](auto& j) { j["nodes"][1]["children"] = {0}; }), "reached twice"},
        {"strip primitives", edited([](auto& j) { j["meshes"][0]["primitives"][0]["mode"] = 5; }), "only triangle lists"},
        {"unknown material", edited([](auto& j) { j["meshes"][0]["primitives"][1]["material"] = 7; }), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use the same .gltf name, the binary ones too. Those still expect messages
        // about a glTF binary, so the reader has to tell the two formats apart by the content and
        // not by the extension.
        dir.Write("Meshes/Broken.gltf", c.bytes);
        MeshAsset asset;
        asset.SetName("Broken");
        asset.file = "Meshes/Broken.gltf";
        try {
            asset.Load();
            // Reached only when Load returns normally. Without it, a broken file that loads
            // without complaint would skip the handler and its message checks.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("Broken.gltf"), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
        // The asset is a local object that survives the exception, so it can be inspected
        // afterwards. A load that fails halfway, for example on a node cycle, must not leave the
        // meshes or nodes it had already read.
        EXPECT_EQ(asset.MeshCount(), 0u);
        EXPECT_EQ(asset.nodes().size(), 0u);
    }
}

TEST_F(MeshAssetTest, BrokenAssetIsNotKeptAndTheCheckerNamesIt) {
    dir.Write("Meshes/Bad.glb", "glTF broken");
    dir.Write("Resources/Bad.json", R"({"$type": "MeshAsset", "file": "Meshes/Bad.glb"})");
    dir.Write("Resources/Outside.json", R"({"$type": "MeshAsset", "file": "../Meshes/Tetra.glb"})");
    EXPECT_THROW(Assets::Load<MeshAsset>("Bad"), ContentError);
    EXPECT_TRUE(Assets::FindAllOfType(TypeInfo::Of<MeshAsset>()).empty()) << "nothing kept half read";
    EXPECT_THROW(Assets::Load<MeshAsset>("Outside"), ContentError);

    std::vector<std::string> problems = ContentLoader::Check(dir.str());
    // The lambda holds problems by reference, so after the list is assigned again further down it
    // searches the new one. It counts entries that contain the text, not occurrences within an
    // entry.
    auto mentions = [&](const std::string& text) {
        int n = 0;
        for (const auto& p : problems) n += p.find(text) != std::string::npos;
        return n;
    };
    EXPECT_EQ(mentions("Bad.glb"), 1) << ::testing::PrintToString(problems);
    EXPECT_EQ(mentions("Outside"), 1) << ::testing::PrintToString(problems);
    // The full path is searched for, because the complaint about Outside may quote its file entry,
    // which also ends in Tetra.glb. Only a complaint about the good file itself would match.
    EXPECT_EQ(mentions((dir.path() / "Meshes" / "Tetra.glb").string()), 0) << ::testing::PrintToString(problems);
    // A mesh file that no asset names is checked too.
    dir.Write("Meshes/Loose.gltf", "{\"asset\": ");
    problems = ContentLoader::Check(dir.str());
    EXPECT_EQ(mentions("Loose.gltf"), 1) << ::testing::PrintToString(problems);
}

// A glTF material's base-colour image is a content image: the checker decodes it.
TEST_F(MeshAssetTest, TheCheckerDecodesTheImagesOfMeshFiles) {
    const uint8_t pixel[4] = {255, 0, 0, 255};
    const std::vector<uint8_t> png = Png::Encode(1, 1, pixel);
    dir.Write("Meshes/Textures/Good.png", std::string(png.begin(), png.end()));
    // The bytes start with a correct PNG signature and then break off, so the file passes as a PNG
    // at first sight and fails only when its header is decoded.
    dir.Write("Meshes/Textures/Broken.png", "\x89PNG\r\n\x1a\n cut");
    for (const char* image : {"Good", "Broken"}) {
        std::string bin;
        nlohmann::json doc = nlohmann::json::parse(G::GltfText(G::Tetrahedron(), bin, std::string(image) + ".bin"));
        dir.Write(std::string("Meshes/") + image + ".bin", bin);
        // The image is reached through a chain of indices: the material names texture 0, which
        // names image 0, which holds the path. The path is relative to the .gltf file, so the
        // loaded material reports it with Meshes/ in front.
        doc["images"] = {{{"uri", std::string("Textures/") + image + ".png"}}};
        doc["textures"] = {{{"source", 0}}};
        doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
        dir.Write(std::string("Meshes/") + image + ".gltf", doc.dump());
        dir.Write(std::string("Resources/") + image + "Mesh.json",
                  std::string(R"({"$type": "MeshAsset", "file": "Meshes/)") + image + R"(.gltf"})");
    }
    EXPECT_EQ(Assets::Load<MeshAsset>("GoodMesh")->MaterialAt(0)->texture, "Meshes/Textures/Good.png");
    // The folder also gets a scene list and the empty scene it names, since the count below leaves
    // room for one problem only, the broken image.
    dir.Write("build.json", R"({"scenes": ["A"]})");
    dir.Write("Scenes/A.json", R"({"objects": []})");
    std::vector<std::string> problems = ContentLoader::Check(dir.str());
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_EQ(problems.size(), 1u) << all;
    EXPECT_NE(all.find("BrokenMesh.json: file: material \"BrokenMesh/Red\": image: " +
                       (dir.path() / "Meshes/Textures/Broken.png").string() + ": a broken image header"),
              std::string::npos)
        << all;
}

// Drawn offscreen: each part of a mesh asset with its own material, instanced like the
// primitives, and a primitive cube beside it.
class GlMeshAssetTest : public TestSupport::GlTest {
protected:
    // The model goes through the binary form in memory, with its buffer inside, so no mesh file is
    // written. The asset is registered in Assets, and the returned reference can be shared by
    // several views.
    MeshAsset& Asset(const std::string& name, const G::MeshFile& model) {
        auto& a = Assets::Add<MeshAsset>(name);
        a.Read(G::Glb(model), name + ".glb", ".", ".");
        return a;
    }
    MeshView& Draws(MeshAsset& asset, Vec3 at, Quat rotation = Quat::Identity()) {
        auto& o = Make(asset.name());
        o.transform().SetPosition(at);
        o.transform().SetRotation(rotation);
        auto* v = o.Add<MeshView>();
        v->meshAsset = &asset;
        return *v;
    }
};

TEST_F(GlMeshAssetTest, PartsDrawWithTheirMaterials) {
    MainCamera(Color::Black());
    FrontLight();
    MeshAsset& box = Asset("Box", G::TwoPartBox());
    MeshAsset& tetra = Asset("Tetra", G::Tetrahedron());
    // The side part faces the camera on the left; turned over, the top part on the right.
    Draws(box, {-1.5f, 0, 0});
    // The rotation takes the box's top from +Y to -Z, towards the camera at z = -5, so the green
    // part faces the viewer.
    Draws(box, {1.5f, 0, 0}, Quat::Between(Vec3::Up(), Vec3::Back()));
    Draws(tetra, {0, -2, 0});
    Draw();

    // The thresholds ask for one strong channel and two weak ones instead of an exact colour, so
    // that lighting may change the shade without failing the test.
    auto isBlue = [](TestSupport::Pixel p) { return p.b > 150 && p.r < 40 && p.g < 40; };
    auto isGreen = [](TestSupport::Pixel p) { return p.g > 150 && p.r < 60 && p.b < 60; };
    auto isRed = [](TestSupport::Pixel p) { return p.r > 150 && p.g < 40 && p.b < 40; };
    // A unit 4.5 units away under a 60-degree view spans about 23 pixels.
    TestSupport::Pixel left = At(width / 2 - 34, height / 2), right = At(width / 2 + 34, height / 2);
    // At about 23 pixels a unit, this is roughly 0.3 units left of the centre and 1.5 below it.
    // The tetrahedron drawn at y = -2 reaches up to -0.5 and extends only towards -X, so the
    // sample must lie left of the middle.
    TestSupport::Pixel below = At(width / 2 - 7, height / 2 + 35);
    EXPECT_TRUE(isBlue(left)) << left;
    EXPECT_TRUE(isGreen(right)) << right;
    EXPECT_TRUE(isRed(below)) << below;
    EXPECT_TRUE(Near(Centre(), {0, 0, 0, 255})) << Centre();
    // Two parts of one mesh and one of another: three draw calls, however many views share them.
    EXPECT_EQ(renderer->drawCalls(), 3u);
    // A third view of the box adds instances to the two existing draws of its parts. One call per
    // view and part would raise the count from 3 to 5.
    Draws(box, {0, 1.5f, 0});
    Draw();
    EXPECT_EQ(renderer->drawCalls(), 3u);
}

}  // namespace
