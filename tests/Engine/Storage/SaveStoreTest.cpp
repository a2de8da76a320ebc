/*
 * Checks that the save store returns each supported type exactly as saved, treats keys as raw
 * bytes, and tells a missing key, a wrong type and a damaged row apart. Values go in through
 * overloads of Save; the type of the default passed to Load picks the type to read. Tests that
 * need proof from disk close the storage in between, so the next call opens the file again. A
 * missing key gives the default, a wrong type throws StorageTypeError, and a row that cannot be
 * decoded throws another StorageError.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/StorageError.h"
#include "Engine/Storage/TemporaryDataFolder.h"

using namespace Engine;
using namespace std::string_literals;

namespace {

// Each test gets a new application and data folder, so keys from one test are not seen by the
// next.
class SaveStoreTest : public ::testing::Test {
protected:
    // Closing drops the connection and its statement cache, as quitting the game would.
    static void Restart() { Storage::Close(); }

    Application app;  // the storage file belongs to the running application
    TemporaryDataFolder folder;
};

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_F(SaveStoreTest, EveryValueTypeRoundTripsAcrossARestart) {
    const std::vector<int32_t> ints = {std::numeric_limits<int32_t>::min(), -1, 0, 1, std::numeric_limits<int32_t>::max()};
    // NaN is left out of this list and saved under keys of its own, because it is never equal to
    // itself and needs isnan.
    const std::vector<float> floats = {-0.0f, 1.17f, -kInf, kInf, std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    const std::vector<std::string> texts = {"", "plain", "quote ' and \" and \\", "nul\0inside"s, "\xc3\xa9t\xc3\xa9 \xe2\x9c\x93",
                                            std::string(100000, 'x')};
    const std::vector<Vec3> vectors = {{0, 0, 0}, {1.5f, -2.25f, 1e30f}, {-0.0f, kInf, -kInf}};
    std::vector<int32_t> longInts(20000);
    // The product is cut to its low 32 bits, which spreads the values over the whole range,
    // negative ones included: i = 1 gives 2654435761 - 4294967296 = -1640531535.
    for (size_t i = 0; i < longInts.size(); ++i) longInts[i] = int32_t(i * 2654435761u);

    for (size_t i = 0; i < ints.size(); ++i) SaveStore::Save("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) SaveStore::Save("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < texts.size(); ++i) SaveStore::Save("text" + std::to_string(i), texts[i]);
    for (size_t i = 0; i < vectors.size(); ++i) SaveStore::Save("vec" + std::to_string(i), vectors[i]);
    SaveStore::Save("true", true);
    SaveStore::Save("false", false);
    SaveStore::Save("nan", std::nanf(""));
    SaveStore::Save("ints", ints);
    SaveStore::Save("longInts", longInts);
    SaveStore::Save("floats", floats);
    SaveStore::Save("bools", std::vector<bool>{true, false, false, true, true});
    SaveStore::Save("vectors", vectors);
    SaveStore::Save("emptyInts", std::vector<int32_t>{});
    SaveStore::Save("emptyFloats", std::vector<float>{});
    SaveStore::Save("emptyBools", std::vector<bool>{});
    SaveStore::Save("emptyVectors", std::vector<Vec3>{});
    SaveStore::Save("nanList", std::vector<float>{std::nanf("")});
    Restart();

    // The default 7 is not among the saved values, so a lost key cannot pass for a correct read.
    // The other defaults below are chosen in the same way, and the two booleans use the opposite
    // of what was saved.
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(SaveStore::Load("int" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        float got = SaveStore::Load("float" + std::to_string(i), 7.0f);
        // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(floats[i])) << floats[i];
    }
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(SaveStore::Load("text" + std::to_string(i), "?"), texts[i]);
    for (size_t i = 0; i < vectors.size(); ++i) {
        Vec3 got = SaveStore::Load("vec" + std::to_string(i), Vec3{7, 7, 7});
        EXPECT_EQ(got, vectors[i]);
        // The third vector starts with -0.0f, and a float comparison would not notice a lost sign.
        EXPECT_EQ(std::signbit(got.x), std::signbit(vectors[i].x));
    }
    EXPECT_TRUE(SaveStore::Load("true", false));
    EXPECT_FALSE(SaveStore::Load("false", true));
    EXPECT_TRUE(std::isnan(SaveStore::Load("nan", 7.0f)));
    EXPECT_EQ(SaveStore::Load("ints", std::vector<int32_t>{9}), ints);
    EXPECT_EQ(SaveStore::Load("longInts", std::vector<int32_t>{}), longInts);
    auto loadedFloats = SaveStore::Load("floats", std::vector<float>{});
    // Stops the test on a wrong length, since the loop below indexes the loaded list by the saved
    // one's size.
    ASSERT_EQ(loadedFloats.size(), floats.size());
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(loadedFloats[i]), std::bit_cast<uint32_t>(floats[i]));
    EXPECT_EQ(SaveStore::Load("bools", std::vector<bool>{}), (std::vector<bool>{true, false, false, true, true}));
    EXPECT_EQ(SaveStore::Load("vectors", std::vector<Vec3>{}), vectors);
    // Empty lists are values in their own right, not absent keys.
    EXPECT_TRUE(SaveStore::Load("emptyInts", std::vector<int32_t>{9}).empty());
    // The default has an element, so an empty result can only come from the stored list.
    EXPECT_TRUE(SaveStore::Load("emptyFloats", std::vector<float>{9}).empty());
    EXPECT_TRUE(SaveStore::Load("emptyBools", std::vector<bool>{true}).empty());
    EXPECT_TRUE(SaveStore::Load("emptyVectors", std::vector<Vec3>{{1, 2, 3}}).empty());
    EXPECT_TRUE(SaveStore::KeyExists("emptyInts"));
    auto nanList = SaveStore::Load("nanList", std::vector<float>{});
    ASSERT_EQ(nanList.size(), 1u);
    EXPECT_TRUE(std::isnan(nanList[0]));
}

TEST_F(SaveStoreTest, AStringLiteralIsSavedAsTextNotAsABoolean) {
    // A literal is a const char pointer, which C++ converts to bool in preference to std::string.
    // Without a fitting overload this call would quietly save true.
    SaveStore::Save("name", "Levels");
    EXPECT_EQ(SaveStore::Load("name", ""), "Levels");
    EXPECT_THROW(SaveStore::Load("name", false), StorageTypeError);
}

TEST_F(SaveStoreTest, MissingKeysGiveTheDefaultAndDeletingForgetsTheKey) {
    EXPECT_FALSE(SaveStore::KeyExists("LastSceneNumber"));
    EXPECT_EQ(SaveStore::Load("LastSceneNumber", 1), 1);
    EXPECT_FLOAT_EQ(SaveStore::Load("MeleePrice", 50.0f), 50.0f);
    EXPECT_TRUE(SaveStore::Load("IsLastLevelWinLevels", true));
    EXPECT_EQ(SaveStore::Load("text", "fallback"), "fallback");
    EXPECT_EQ(SaveStore::Load("pos", Vec3{1, 2, 3}), (Vec3{1, 2, 3}));
    EXPECT_EQ(SaveStore::Load("idBots0", std::vector<int32_t>{4, 5}), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(SaveStore::Load("botPos0", std::vector<Vec3>{}), std::vector<Vec3>{});
    EXPECT_FALSE(SaveStore::KeyExists("LastSceneNumber"));  // loading never creates a key

    SaveStore::DeleteKey("never saved");  // nothing to delete is not an error
    // Two keys are saved and one is deleted, so the test can see that the other stays.
    SaveStore::Save("PassedLevels", 3);
    SaveStore::Save("PriceMelee", 59.0f);
    EXPECT_TRUE(SaveStore::KeyExists("PassedLevels"));
    SaveStore::DeleteKey("PassedLevels");
    EXPECT_FALSE(SaveStore::KeyExists("PassedLevels"));
    EXPECT_EQ(SaveStore::Load("PassedLevels", 0), 0);
    Restart();
    EXPECT_FALSE(SaveStore::KeyExists("PassedLevels"));
    EXPECT_FLOAT_EQ(SaveStore::Load("PriceMelee", 0.0f), 59.0f);  // only the one key went
}

TEST_F(SaveStoreTest, LoadingAnotherTypeNamesTheKeyAndBothTypesAndKeepsTheValue) {
    SaveStore::Save("i", 5);
    SaveStore::Save("f", 2.5f);
    SaveStore::Save("b", true);
    SaveStore::Save("t", "text");
    SaveStore::Save("v", Vec3{1, 2, 3});
    SaveStore::Save("il", std::vector<int32_t>{1});
    SaveStore::Save("fl", std::vector<float>{1});
    SaveStore::Save("bl", std::vector<bool>{true});
    SaveStore::Save("vl", std::vector<Vec3>{{1, 2, 3}});

    struct Case {
        const char* key;
        const char* stored;
        const char* wanted;
        // A lambda without captures converts to this plain function pointer, so each row can carry
        // its own Load call. The default inside the lambda sets the type asked for, and wanted has
        // to name that same type.
        void (*load)(const char* key);
    };
    const Case cases[] = {
        {"i", "int", "float", [](const char* k) { SaveStore::Load(k, 0.0f); }},
        {"i", "int", "bool", [](const char* k) { SaveStore::Load(k, false); }},
        {"f", "float", "int", [](const char* k) { SaveStore::Load(k, 0); }},
        {"b", "bool", "int", [](const char* k) { SaveStore::Load(k, 0); }},
        {"t", "text", "Vec3", [](const char* k) { SaveStore::Load(k, Vec3{}); }},
        {"v", "Vec3", "float list", [](const char* k) { SaveStore::Load(k, std::vector<float>{}); }},
        {"il", "int list", "int", [](const char* k) { SaveStore::Load(k, 0); }},
        {"il", "int list", "bool list", [](const char* k) { SaveStore::Load(k, std::vector<bool>{}); }},
        {"fl", "float list", "int list", [](const char* k) { SaveStore::Load(k, std::vector<int32_t>{}); }},
        {"bl", "bool list", "text", [](const char* k) { SaveStore::Load(k, ""); }},
        {"vl", "Vec3 list", "Vec3", [](const char* k) { SaveStore::Load(k, Vec3{}); }},
    };
    for (const Case& c : cases) {
        try {
            c.load(c.key);
            // Reached when Load returns without throwing; the test would otherwise pass unnoticed
            // for that row.
            ADD_FAILURE() << c.key << " loaded as " << c.wanted;
        } catch (const StorageTypeError& e) {
            EXPECT_STREQ(e.what(), ("The save store key \""s + c.key + "\" in \"" + Storage::FilePath().string() + "\" holds a value of type " + c.stored + ", not " +
                                    c.wanted)
                                       .c_str());
        }
    }
    // The loads that threw must not have changed or removed the values.
    EXPECT_EQ(SaveStore::Load("i", 0), 5);
    EXPECT_EQ(SaveStore::Load("vl", std::vector<Vec3>{}), (std::vector<Vec3>{{1, 2, 3}}));

    // Saving another type replaces the value and its type.
    SaveStore::Save("i", 0.5f);
    EXPECT_FLOAT_EQ(SaveStore::Load("i", 0.0f), 0.5f);
    // The type is replaced with the value, so reading an int, which worked a moment ago, is now
    // the mismatch.
    EXPECT_THROW(SaveStore::Load("i", 0), StorageTypeError);
}

TEST_F(SaveStoreTest, KeysAreTakenByteForByte) {
    // The keys are near misses of each other: they differ in case, in outer spaces, in SQL
    // wildcards or after a zero byte. Others hold SQL text, quotes or bytes that are not UTF-8.
    // The s suffix is needed where a key contains a zero byte.
    const std::vector<std::string> keys = {
        "",
        "'",
        "\"",
        "'); DELETE FROM save_values; --",
        "\"; DROP TABLE save_values; --",
        "key",
        "Key",
        "key ",
        " key",
        "k%",
        "k_",
        "a\0b"s,
        "a\0c"s,
        "a",
        "\xff\xfe not utf-8",
        "\xe6\xa1\xb6 \xf0\x9f\x9a\xa2",
        "new\nline\ttab",
        std::string(5000, 'k'),
        "idBots" + std::to_string(0),
        "idBots" + std::to_string(10),
    };
    // Each key gets its own number, for example 50 for "key" and 60 for "Key". If two keys were
    // taken as one, the later save would overwrite the earlier and the read below would show it.
    for (size_t i = 0; i < keys.size(); ++i) SaveStore::Save(keys[i], int32_t(i) * 10);
    Restart();
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(SaveStore::KeyExists(keys[i])) << i;
        EXPECT_EQ(SaveStore::Load(keys[i], -1), int32_t(i) * 10) << i;
    }
    // Neither key was saved, but both are the start of saved ones: a match by prefix would find
    // them.
    EXPECT_FALSE(SaveStore::KeyExists("a\0"s));
    EXPECT_FALSE(SaveStore::KeyExists("idBots1"));

    // If keys were cut at the zero byte, this would hit "a" and "a\0c" as well.
    SaveStore::DeleteKey("a\0b"s);
    EXPECT_FALSE(SaveStore::KeyExists("a\0b"s));
    EXPECT_TRUE(SaveStore::KeyExists("a\0c"s));
    EXPECT_TRUE(SaveStore::KeyExists("a"));
}

// Rows changed behind the store's back, as a damaged disk or another tool would leave them.
TEST_F(SaveStoreTest, AValueThatCannotBeDecodedIsReportedWithKeyAndFile) {
    SaveStore::Save("botPos0", std::vector<Vec3>{{1, 2, 3}});
    SaveStore::Save("pos", Vec3{1, 2, 3});
    SaveStore::Save("count", 1);
    SaveStore::Save("flag", true);
    SaveStore::Save("odd", 1);
    // Closes the store's own connection before the file is edited through another, so the loads
    // below start from the changed rows.
    Storage::Close();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Storage::FilePath().c_str(), &db), SQLITE_OK);
        // Three floats take 12 bytes, so 13 is no whole number of vectors and 8 is too short for
        // one. 4294967296 is 2^32, one step beyond 32 bits, and would turn into 0 if simply cut. A
        // bool may be 0 or 1 but not 2, and no type is called matrix. SQLite never treats text and
        // a blob as equal, so without the CAST no row would match and the edits would still report
        // success.
        const char* edits =
            "UPDATE save_values SET value = zeroblob(13) WHERE key = CAST('botPos0' AS BLOB);"
            "UPDATE save_values SET value = zeroblob(8) WHERE key = CAST('pos' AS BLOB);"
            "UPDATE save_values SET value = 4294967296 WHERE key = CAST('count' AS BLOB);"
            "UPDATE save_values SET value = 2 WHERE key = CAST('flag' AS BLOB);"
            "UPDATE save_values SET type = 'matrix' WHERE key = CAST('odd' AS BLOB);";
        ASSERT_EQ(sqlite3_exec(db, edits, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // Handlers are tried in order, so the type mismatch has to be caught before the general
    // StorageError; otherwise a wrong report could be accepted as damage. The message must name
    // the key and the file.
    auto expectDamaged = [&](const char* key, auto load) {
        try {
            load();
            ADD_FAILURE() << key << " loaded";
        } catch (const StorageTypeError&) {
            ADD_FAILURE() << key << " reported as a type mismatch";
        } catch (const StorageError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("key \""s + key + "\""), std::string::npos) << message;
            EXPECT_NE(message.find(Storage::FilePath().string()), std::string::npos) << message;
            EXPECT_NE(message.find("damaged"), std::string::npos) << message;
        }
    };
    // Each value is loaded with the type it was saved as, so the damage is the one thing left to
    // complain about.
    expectDamaged("botPos0", [] { SaveStore::Load("botPos0", std::vector<Vec3>{}); });
    expectDamaged("pos", [] { SaveStore::Load("pos", Vec3{}); });
    expectDamaged("count", [] { SaveStore::Load("count", 0); });
    expectDamaged("flag", [] { SaveStore::Load("flag", false); });
    expectDamaged("odd", [] { SaveStore::Load("odd", 0); });
}

}  // namespace
