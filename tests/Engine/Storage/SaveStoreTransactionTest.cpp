#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Math/Vec3.h"
#include "Engine/Core/Application.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/StorageDatabase.h"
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

namespace {

// The commit fault hook: commits are numbered across single writes and transactions; from the
// chosen one on each is refused and leaves the file as the commit before left it.
TEST_F(SaveStoreTransactionTest, TheCommitFaultHookRefusesTheNthCommitAndEveryLaterOne) {
    struct Case {
        uint64_t failFrom;
        std::string stored;  // after: Save c=1; Transaction {a=2, c=2}; Save a=3
    };
    const Case cases[] = {
        {0, "3 1 gone-kept 2"},
        {1, "1 1 gone-kept -1"},
        {2, "1 1 gone-kept 1"},
        {3, "2 1 gone-kept 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fail from commit " + std::to_string(c.failFrom));
        SetUp();
        SaveStore::DeleteKey("c");
        StorageDatabase::FailCommitsFrom(c.failFrom);
        int refused = 0;
        const auto attempt = [&](const std::function<void()>& write) {
            try {
                write();
            } catch (const StorageError& error) {
                ++refused;
                EXPECT_NE(std::string(error.what()).find("refused"), std::string::npos) << error.what();
            }
        };
        attempt([] { SaveStore::Save("c", int32_t(1)); });
        attempt([] {
            SaveStore::Transaction([] {
                SaveStore::Save("a", int32_t(2));
                SaveStore::Save("c", int32_t(2));
            });
        });
        attempt([] { SaveStore::Save("a", int32_t(3)); });
        EXPECT_EQ(StorageDatabase::CommitCount(), 3u);
        EXPECT_EQ(refused, c.failFrom == 0 ? 0 : int(4 - c.failFrom));
        StorageDatabase::FailCommitsFrom(0);
        EXPECT_EQ(Stored(), c.stored);
    }
}

}  // namespace
