/*
 * Checks that preferences keep their value and type in the storage file, apart from the save store
 * that shares it. Values are set through the static Preferences calls, Storage::Close stands in
 * for a restart, and the next read has to fetch them from disk again. Wrong-type reads must throw
 * and leave the stored value alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/StorageError.h"
#include "Engine/Storage/TemporaryDataFolder.h"

using namespace Engine;
using namespace std::string_literals;

namespace {

// Googletest builds a new fixture for each test, so every test starts with an empty store.
class PreferencesTest : public ::testing::Test {
protected:
    Application app;  // the storage file belongs to the running application
    TemporaryDataFolder folder;
};

TEST_F(PreferencesTest, ValuesRoundTripAcrossARestartAndMissingKeysGiveDefaults) {
    EXPECT_FALSE(Preferences::HasKey("Money"));
    EXPECT_EQ(Preferences::GetInt("Money"), 0);
    EXPECT_EQ(Preferences::GetInt("Money", 300), 300);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Volume", 0.75f), 0.75f);
    EXPECT_EQ(Preferences::GetText("Name", "none"), "none");
    EXPECT_EQ(Preferences::GetText("Name"), "");
    // The reads above handed out defaults; none of them may have created the key.
    EXPECT_FALSE(Preferences::HasKey("Money"));

    Preferences::SetInt("Money", 300);
    Preferences::SetInt("Money", -12);  // overwrite
    Preferences::SetFloat("Volume", 0.1f);
    // The s suffix makes a std::string that keeps the zero byte and what follows it. A plain
    // literal would end there.
    Preferences::SetText("Name", "it's \"quoted\"\0and binary"s);
    Preferences::SetText("Empty", "");
    Preferences::SetInt("'; DELETE FROM preferences; --", 1);
    Storage::Close();

    EXPECT_EQ(Preferences::GetInt("Money", 300), -12);
    // Compared exactly, not approximately: the float has to come back as the very value that was
    // saved.
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.1f);
    EXPECT_EQ(Preferences::GetText("Name"), "it's \"quoted\"\0and binary"s);
    EXPECT_TRUE(Preferences::HasKey("Empty"));
    EXPECT_EQ(Preferences::GetText("Empty", "default"), "");
    EXPECT_EQ(Preferences::GetInt("'; DELETE FROM preferences; --"), 1);
}

TEST_F(PreferencesTest, ReadingAnotherTypeNamesTheKeyAndBothTypes) {
    Preferences::SetInt("Money", 300);
    Preferences::SetText("Lang", "en");
    try {
        Preferences::GetFloat("Money");
        ADD_FAILURE() << "an int read as a float";
    } catch (const StorageTypeError& e) {
        // The whole message is compared, so a change to its wording or to the type names has to be
        // made here too.
        EXPECT_EQ(std::string(e.what()), "The preference store key \"Money\" in \"" + Storage::FilePath().string() +
                                             "\" holds a value of type int, not float");
    }
    EXPECT_THROW(Preferences::GetInt("Lang"), StorageTypeError);
    EXPECT_THROW(Preferences::GetText("Money"), StorageTypeError);
    EXPECT_EQ(Preferences::GetInt("Money"), 300);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllTouchOnlyPreferences) {
    // The two stores share a file but not their keys.
    Preferences::SetInt("Money", 300);
    Preferences::SetFloat("Sound", 1);
    Preferences::SetText("Lang", "en");
    // The same key as the preference above, with another type and value, so a mix-up of the two
    // stores would show in either read.
    SaveStore::Save("Money", 41.5f);
    SaveStore::Save("PassedLevels", 4);
    EXPECT_EQ(Preferences::GetInt("Money"), 300);
    EXPECT_FLOAT_EQ(SaveStore::Load("Money", 0.0f), 41.5f);

    Preferences::DeleteKey("Sound");
    // Deleting a key that is already gone is allowed and does nothing.
    Preferences::DeleteKey("Sound");
    EXPECT_FALSE(Preferences::HasKey("Sound"));
    EXPECT_TRUE(Preferences::HasKey("Money"));

    Preferences::DeleteAll();
    // Closing first makes the checks below read the file, which proves that the deletion was
    // stored and that the save store's rows survived it.
    Storage::Close();
    EXPECT_FALSE(Preferences::HasKey("Money"));
    EXPECT_FALSE(Preferences::HasKey("Lang"));
    EXPECT_TRUE(SaveStore::KeyExists("Money"));
    EXPECT_EQ(SaveStore::Load("PassedLevels", 0), 4);

    // Erasing progress writes the money back as 0, so the next start finds the key and grants nothing.
    Preferences::SetInt("Money", 0);
    Storage::Close();
    EXPECT_TRUE(Preferences::HasKey("Money"));
    EXPECT_EQ(Preferences::GetInt("Money", 300), 0);
    Preferences::DeleteAll();
    Preferences::DeleteAll();  // an empty store stays empty
    EXPECT_FALSE(Preferences::HasKey("Money"));
}

}  // namespace
