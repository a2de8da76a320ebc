/*
 * Checks how folder transforms are looked up by name. An active object of that name is returned
 * wherever it sits in the hierarchy; when there is none, Projectiles makes one at the root and
 * hands it out again until the scene is replaced. Addresses and object counts tell a found folder
 * from a new one.
 */
#include <gtest/gtest.h>

#include "Engine/Content/Scenes.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Support/EngineFixture.h"
#include "Support/ContentFixture.h"
#include "Tarn/Utilities/TransformFolders.h"

using namespace Engine;
using Tarn::Utilities::TransformFolders;

namespace {

using TransformFoldersTest = TestSupport::EngineTest;

TEST_F(TransformFoldersTest, WithoutAProjectilesObjectOneIsMadeOnceAtTheRoot) {
    Make("Board");
    // Counted after Board is made, so the one extra object below is the folder, and the second
    // call added nothing.
    const size_t before = scene().ObjectCount();
    Transform& first = TransformFolders::Projectiles();
    Transform& second = TransformFolders::Projectiles();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.sceneObject().name(), "Projectiles [created at runtime]");
    EXPECT_EQ(first.parent(), nullptr);
    EXPECT_EQ(scene().ObjectCount(), before + 1);
    EXPECT_EQ(&TransformFolders::Get("Projectiles [created at runtime]"), &first);
}

TEST_F(TransformFoldersTest, AnAuthoredFolderIsReturnedAsItIs) {
    SceneObject& level = Make("Level");
    // Placed under Level, so a search through root objects alone would miss it.
    SceneObject& authored = Make("Projectiles", &level.transform());
    const size_t before = scene().ObjectCount();
    EXPECT_EQ(&TransformFolders::Projectiles(), &authored.transform());
    EXPECT_EQ(&TransformFolders::Get("Level"), &level.transform());
    EXPECT_EQ(scene().ObjectCount(), before);
}

TEST_F(TransformFoldersTest, AnInactiveFolderIsNotFound) {
    SceneObject& hidden = Make("Projectiles", nullptr, false);
    Transform& made = TransformFolders::Projectiles();
    // The hidden object is neither returned nor switched on; a separate folder is made beside it.
    EXPECT_NE(&made, &hidden.transform());
    EXPECT_EQ(made.sceneObject().name(), "Projectiles [created at runtime]");
}

class TransformFoldersReloadTest : public TestSupport::WithContent<TestSupport::EngineTest> {
protected:
    TransformFoldersReloadTest() {
        // Arena holds only Board, so a Projectiles folder found in it must have been made at
        // runtime.
        Content({{"Scenes/Arena.json", R"({"objects": [{"name": "Board"}]})"}, {"build.json", R"({"scenes": ["Arena"]})"}});
    }
};

TEST_F(TransformFoldersReloadTest, AfterAReloadANewFolderIsMade) {
    Scenes::Load("Arena");
    Frames(1);
    // A Ptr compares equal to null once its object is destroyed, so it can still be tested after
    // the load, when a plain reference would dangle.
    Ptr<Transform> before(&TransformFolders::Projectiles());
    Scenes::Load("Arena");
    Frames(1);
    EXPECT_EQ(before, nullptr);
    Transform& after = TransformFolders::Projectiles();
    EXPECT_EQ(after.sceneObject().name(), "Projectiles [created at runtime]");
    // The new folder is kept in turn: the second lookup after the reload returns it and makes no
    // other.
    EXPECT_EQ(&TransformFolders::Projectiles(), &after);
}

}  // namespace
