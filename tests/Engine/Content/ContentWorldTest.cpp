// Each application is a world of its own: assets, templates, the build list, content rules and
// the storage file belong to it, and the checker works in a world of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/TemporaryDataFolder.h"
#include "Support/TempDir.h"

using namespace Engine;

namespace WorldFixture {

// The single value tells the tests where a loaded note came from, since each folder they write
// gives it a different number.
class WorldNote : public Asset {
public:
    int value = 0;
    static void Reflect(TypeBuilder<WorldNote>& t) { t.Field("value", &WorldNote::value); }
};

// Saves while the scene is torn down, as game components do when the program ends.
class FarewellSaver : public Component {
public:
    // This runs when the closing brace of a test block destroys the application, so storage must
    // still accept a save while the scene goes down. The next application reads the 1 back.
    void OnDestroyed() override { SaveStore::Save("farewell", int32_t(1)); }
    static void Reflect(TypeBuilder<FarewellSaver>&) {}
};

}  // namespace WorldFixture

using WorldFixture::FarewellSaver;
using WorldFixture::WorldNote;
ENGINE_REGISTER(WorldFixture::WorldNote, Engine::Asset)
ENGINE_REGISTER(WorldFixture::FarewellSaver, Engine::Component)

namespace {

// The raw string stops after the key, so the number and the closing brace are appended: Note(2)
// yields {"$type": "WorldNote", "value": 2}.
std::string Note(int value) { return R"({"$type": "WorldNote", "value": )" + std::to_string(value) + "}"; }

// A content folder with a note, a template and a build list.
void WriteFolder(const TestSupport::TempDir& dir, int note, const std::string& scenes) {
    // The file name without its extension is the name the tests pass to Assets::Load.
    dir.Write("Resources/Note.json", Note(note));
    dir.Write("Templates/Crate.json", R"({"name": "Crate"})");
    // The scenes text is pasted in as JSON, so callers pass a whole array. Only A and B get scene
    // files, which lets a caller list a scene that has none.
    dir.Write("build.json", R"({"scenes": )" + scenes + "}");
    dir.Write("Scenes/A.json", R"({"objects": []})");
    dir.Write("Scenes/B.json", R"({"objects": []})");
}

class ContentWorldTest : public ::testing::Test {
protected:
    ContentWorldTest() {
        WriteFolder(dir, 1, R"(["A"])");
        Assets::SetContentFolder(dir.str());  // a launch option, set before any application
    }
    // A destructor body runs before the members are destroyed, so the static folder setting is
    // changed while dir still exists.
    ~ContentWorldTest() override { Assets::SetContentFolder(""); }

    LogCapture log;
    TestSupport::TempDir dir;
};

TEST_F(ContentWorldTest, ASecondApplicationStartsWithFreshStores) {
    // Declared outside both blocks so that they outlive the first application and can be tested
    // under the second.
    Ptr<WorldNote> made, loaded;
    Ptr<SceneObject> crate, storeObject;
    {
        Application app;
        EXPECT_EQ(Assets::ContentFolder(), dir.str());
        made = Ptr<WorldNote>(&Assets::Add<WorldNote>("Made"));
        loaded = Ptr<WorldNote>(Assets::Load<WorldNote>("Note"));
        // An ASSERT rather than an EXPECT, because the next line dereferences the pointer.
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->value, 1);
        crate = Ptr<SceneObject>(Templates::Get("Crate"));
        ASSERT_TRUE(crate);
        // Made directly in the store with no template file behind it, so nothing on disk could
        // bring it back later.
        storeObject = Ptr<SceneObject>(&Templates::Store().Create("MadeInCode"));
        EXPECT_EQ(Scenes::BuildCount(), 1);
    }
    // Changed on disk in between; nobody asks for a reload.
    WriteFolder(dir, 2, R"(["A", "B"])");
    {
        Application app;
        // Tested while the second application runs: the old pointers must read as empty and not
        // attach to new content of the same name.
        EXPECT_FALSE(made);
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(crate);
        EXPECT_FALSE(storeObject);
        EXPECT_EQ(Assets::Load<WorldNote>("Made"), nullptr);
        // This has to come before the note is loaded below, because a loaded note would be found
        // here.
        EXPECT_TRUE(Assets::FindAllOfType(TypeInfo::Of<WorldNote>()).empty());
        ASSERT_NE(Assets::Load<WorldNote>("Note"), nullptr);
        // The rewritten file holds 2, so a note left over from the first application would show up
        // as 1.
        EXPECT_EQ(Assets::Load<WorldNote>("Note")->value, 2);
        EXPECT_EQ(Scenes::BuildList(), (std::vector<std::string>{"A", "B"}));
        // Checked before Templates::Get below, which brings Crate in; a surviving MadeInCode would
        // be a root here.
        EXPECT_TRUE(Templates::Store().roots().empty());
        EXPECT_NE(Templates::Get("Crate"), nullptr);
        // An asset made in code under the first application's name is welcome again.
        EXPECT_NO_THROW(Assets::Add<WorldNote>("Made"));
    }
    // Read after both applications have ended, so errors logged during their teardown count as
    // well.
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(ContentWorldTest, ContentMadeBeforeAnApplicationOrKeptForTheNextOneGoesToExactlyThatOne) {
    Assets::Add<WorldNote>("Early").value = 5;
    {
        Application app;
        ASSERT_NE(Assets::Load<WorldNote>("Early"), nullptr);
        EXPECT_EQ(Assets::Load<WorldNote>("Early")->value, 5);
        Assets::Add<WorldNote>("Kept").value = 6;
        // The call covers the whole store: Early, which this application had itself received, is
        // still there in the next one along with Kept.
        Assets::KeepForNextApplication();
    }
    {
        Application app;
        ASSERT_NE(Assets::Load<WorldNote>("Kept"), nullptr);
        EXPECT_EQ(Assets::Load<WorldNote>("Kept")->value, 6);
        EXPECT_NE(Assets::Load<WorldNote>("Early"), nullptr);
    }
    {
        // The second application made no keep call, so the handover lasted for one application
        // only.
        Application app;
        EXPECT_EQ(Assets::Load<WorldNote>("Kept"), nullptr);
        EXPECT_EQ(Assets::Load<WorldNote>("Early"), nullptr);
    }
}

TEST_F(ContentWorldTest, EachApplicationHasItsStorageFileAndClosesItWithDataKept) {
    TemporaryDataFolder data;  // set before the application: it starts with that folder
    const std::filesystem::path file = Storage::FilePath();
    {
        Application app;
        EXPECT_EQ(Storage::FilePath(), file);
        // The first save opens the file, as the IsOpen check after it shows.
        SaveStore::Save("kept", int32_t(42));
        EXPECT_TRUE(Storage::IsOpen());
        // Nothing is saved yet at this point; the component writes its value when the block ends,
        // after the kept value.
        app.ActiveScene().Create("Saver").Add<FarewellSaver>();
    }
    EXPECT_FALSE(Storage::IsOpen());
    // The last connection to a write-ahead logged file folds the log back in when it closes.
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    {
        Application app;
        // Starting an application does not open the file. The check must stay ahead of the first
        // Load, which does.
        EXPECT_FALSE(Storage::IsOpen());
        EXPECT_EQ(SaveStore::Load("kept", int32_t(0)), 42);
        // The fallback is 0, so reading 1 proves that the save made during teardown reached the
        // file before it closed.
        EXPECT_EQ(SaveStore::Load("farewell", int32_t(0)), 1);
        EXPECT_TRUE(Storage::IsOpen());
    }
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(ContentWorldTest, CheckingAnotherFolderLeavesTheRunningApplicationsStoresAlone) {
    TestSupport::TempDir other;
    // Three things set this folder apart from the fixture's: the note is 9 instead of 1, the build
    // list names a scene without a file, and one template is broken.
    WriteFolder(other, 9, R"(["A", "Gone"])");
    other.Write("Templates/Broken.json", R"({"components": [{"$type": "NoSuchType"}]})");

    Application app;
    WorldNote* note = Assets::Load<WorldNote>("Note");
    ASSERT_NE(note, nullptr);
    SceneObject* crate = Templates::Get("Crate");
    ASSERT_NE(crate, nullptr);
    ASSERT_EQ(Scenes::BuildCount(), 1);
    // Counted after Crate was fetched, so the comparison at the end already includes it.
    const size_t templateRoots = Templates::Store().roots().size();

    // A rule of this application runs in the check and sees the checked folder's content.
    int seenNote = 0;
    std::string seenFolder;
    SceneObject* seenCrate = nullptr;
    // The rule reports through captured locals and leaves the problem list untouched, so the two
    // problems counted below come from the folder itself.
    ContentLoader::AddRule("sees the checked folder", [&](std::vector<std::string>&) {
        if (WorldNote* n = Assets::Load<WorldNote>("Note")) seenNote = n->value;
        seenFolder = Assets::ContentFolder();
        seenCrate = Templates::Get("Crate");
    });
    const std::vector<std::string> problems = ContentLoader::Check(other.str());
    // The size is asserted first because the lines below index into the list. The order is fixed
    // too: the template problem comes before the build list problem.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("Broken.json"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("no scene file for \"Gone\""), std::string::npos) << problems[1];
    EXPECT_EQ(seenNote, 9);
    EXPECT_EQ(seenFolder, other.str());
    EXPECT_NE(seenCrate, nullptr);
    // The pointer from the rule is only compared, not dereferenced, because its object belonged to
    // the checker's world. A match with crate would mean that the rule had seen the running
    // application's template.
    EXPECT_NE(seenCrate, crate);

    EXPECT_EQ(Assets::ContentFolder(), dir.str());
    // Comparing addresses shows that the note is still the same object, not an equal one loaded
    // again.
    EXPECT_EQ(Assets::Load<WorldNote>("Note"), note);
    EXPECT_EQ(note->value, 1);
    // A count of 2 would mean that the checker's note had leaked into this application.
    EXPECT_EQ(Assets::FindAllOfType(TypeInfo::Of<WorldNote>()).size(), 1u);
    EXPECT_EQ(Templates::Get("Crate"), crate);
    EXPECT_EQ(Templates::Store().roots().size(), templateRoots);
    EXPECT_EQ(Scenes::BuildList(), (std::vector<std::string>{"A"}));
}

TEST_F(ContentWorldTest, TheCheckerNeedsNoApplicationAndLeavesNothingForTheNextOne) {
    TestSupport::TempDir other;
    // An empty array is valid JSON but is refused as a build list, which gives exactly one
    // problem.
    WriteFolder(other, 3, R"([])");
    ASSERT_FALSE(Application::Exists());
    const std::vector<std::string> problems = ContentLoader::Check(other.str());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("expected a non-empty list of scene names"), std::string::npos) << problems[0];

    Application app;
    // Checked before any load, so a note found here could only have come from the checker.
    EXPECT_TRUE(Assets::FindAllOfType(TypeInfo::Of<WorldNote>()).empty());
    EXPECT_EQ(Assets::ContentFolder(), dir.str());
    ASSERT_NE(Assets::Load<WorldNote>("Note"), nullptr);
    // The fixture's folder holds 1 and the checked one 3, so the value shows which folder the
    // application reads.
    EXPECT_EQ(Assets::Load<WorldNote>("Note")->value, 1);
}

TEST_F(ContentWorldTest, ARuleAddedByOneApplicationIsNotOneOfTheNext) {
    TestSupport::TempDir other;
    WriteFolder(other, 3, R"(["A"])");
    // Lives outside both blocks, so the count carries over from one application to the next.
    int calls = 0;
    {
        Application app;
        ContentLoader::AddRule("counting", [&calls](std::vector<std::string>&) { ++calls; });
        EXPECT_TRUE(ContentLoader::Check(other.str()).empty());
        EXPECT_EQ(calls, 1);
    }
    {
        Application app;
        EXPECT_TRUE(ContentLoader::Check(other.str()).empty());
        // Still 1 after a second check: a rule that outlived its application would have made it 2.
        EXPECT_EQ(calls, 1);
    }
}

}  // namespace
