// The notice that progress is not being saved: it comes with a failed save, stays while saves
// keep failing, and its Retry writes the whole state of the game once the disk takes it again.
#include <gtest/gtest.h>

#include "Engine/Core/Scene.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/StorageDatabase.h"
#include "Engine/UI/UiButton.h"
#include "Engine/UI/UiText.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Databases/ProgressSave.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/UI/SaveFailureNotice.h"

using namespace Engine;
using Tarn::Databases::GameProgressionDatabase;
using Tarn::Databases::ProgressSave;
using Tarn::UI::SaveFailureNotice;

namespace {

class SaveFailureNoticeTest : public TarnTests::TarnStorageTest {
protected:
    ~SaveFailureNoticeTest() override { StorageDatabase::FailCommitsFrom(0); }
    static SaveFailureNotice* Notice() { return Scene::FindFirst<SaveFailureNotice>(true); }
};

TEST_F(SaveFailureNoticeTest, AFailedSaveShowsTheMessageUntilARetrySavesEverything) {
    auto* db = Make("Database").Add<GameProgressionDatabase>();
    Frames(1);
    EXPECT_EQ(Notice(), nullptr);
    ASSERT_EQ(Preferences::GetInt("Money", -1), 300);

    StorageDatabase::FailCommitsFrom(1);  // the disk is full from now on
    db->Money.SetValue(180);
    db->PassedLevels.SetValue(4);
    Frames(1);
    SaveFailureNotice* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->message().rfind("progress could not be saved: ", 0), 0u) << notice->message();
    auto* text = notice->sceneObject().FindInChildren<UiText>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), notice->message());
    ASSERT_NE(notice->sceneObject().FindInChildren<UiButton>(true), nullptr);

    // Still full: the retry fails, the notice stays and nothing was half-written.
    notice->Retry();
    Frames(1);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Preferences::GetInt("Money", -1), 300);
    EXPECT_FALSE(SaveStore::KeyExists("PassedLevels"));

    // Room again: the retry writes what the game holds, and the notice goes.
    StorageDatabase::FailCommitsFrom(0);
    Notice()->Retry();
    Frames(1);
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_TRUE(ProgressSave::LastFailure().empty());
    EXPECT_EQ(Preferences::GetInt("Money", -1), 180);
    EXPECT_EQ(SaveStore::Load<int32_t>("PassedLevels", 0), 4);
}

}  // namespace
