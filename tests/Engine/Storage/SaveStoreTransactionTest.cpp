#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Math/Vec3.h"
#include "Engine/Core/Application.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/StorageError.h"
#include "Engine/Storage/TemporaryDataFolder.h"

using namespace Engine;

namespace {

class SaveStoreTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveStore::Save("a", int32_t(1));
        SaveStore::Save("b", std::vector<Vec3>{{1, 2, 3}});
        SaveStore::Save("gone", true);
    }
    // What a new launch reads back.
    static std::string Stored() {
        Storage::Close();
        return std::to_string(SaveStore::Load("a", int32_t(-1))) + " " +
               std::to_string(SaveStore::Load("b", std::vector<Vec3>{}).size()) + " " +
               (SaveStore::KeyExists("gone") ? "gone-kept" : "gone-deleted") + " " +
               std::to_string(SaveStore::Load("c", int32_t(-1)));
    }

    Application app;  // the storage file belongs to the running application
    TemporaryDataFolder folder;
};

TEST_F(SaveStoreTransactionTest, AllWritesLandTogetherOrNoneDoes) {
    struct Case {
        const char* name;
        bool fail;          // the writes throw after the last one
        bool failNested;    // an inner transaction throws, and the outer writes catch it
        const char* expected;
    };
    const Case cases[] = {
        {"commits", false, false, "2 2 gone-deleted 3"},
        {"fails after every write", true, false, "1 1 gone-kept -1"},
        {"inner failure caught", false, true, "2 2 gone-deleted -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SaveStore::DeleteKey("c");
        auto writes = [&] {
            SaveStore::Save("a", int32_t(2));
            SaveStore::Save("b", std::vector<Vec3>{{1, 2, 3}, {4, 5, 6}});
            SaveStore::DeleteKey("gone");
            try {
                SaveStore::Transaction([&] {
                    SaveStore::Save("c", int32_t(3));
                    if (c.failNested) throw std::runtime_error("inner");
                });
            } catch (const std::runtime_error&) {
            }
            if (c.fail) throw std::runtime_error("outer");
        };
        if (c.fail)
            EXPECT_THROW(SaveStore::Transaction(writes), std::runtime_error);
        else
            SaveStore::Transaction(writes);
        EXPECT_EQ(Stored(), c.expected);
    }
}

TEST_F(SaveStoreTransactionTest, AFailedWriteInsideIsRaisedAndTakesTheOthersBack) {
    // A key saved as text and then loaded as a number fails the read inside; a wrong-type load
    // stands for any store error met half-way.
    SaveStore::Save("text", "x");
    EXPECT_THROW(SaveStore::Transaction([] {
                     SaveStore::Save("a", int32_t(5));
                     (void)SaveStore::Load("text", int32_t(0));
                 }),
                 StorageTypeError);
    EXPECT_EQ(SaveStore::Load("a", int32_t(-1)), 1);
    // The store is usable afterwards: the failed transaction left nothing open.
    SaveStore::Transaction([] { SaveStore::Save("a", int32_t(6)); });
    EXPECT_EQ(Stored(), "6 1 gone-kept -1");
}

}  // namespace
