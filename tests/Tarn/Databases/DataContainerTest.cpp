/*
 * Shows when a keyed container reads, saves and announces its value. By default a read goes to the
 * save store and a write saves at once, while change detection compares with a copy the container
 * keeps for itself. That split explains the cases where the store changes and no listener runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/TemporaryDataFolder.h"
#include "Tarn/Databases/DataContainer.h"

using Engine::SaveStore;
using Tarn::Databases::DataContainer;

namespace {

class DataContainerTest : public ::testing::Test {
protected:
    // Declared before the data folder, so it is built first and destroyed last, and the temporary
    // folder comes and goes while the application exists.
    Engine::Application app;  // the storage file belongs to the running application
    Engine::TemporaryDataFolder data;
};

TEST_F(DataContainerTest, ContainersWithOneKeySeeEachOthersWrites) {
    DataContainer<int32_t> a("Shared", 5);
    DataContainer<int32_t> b("Shared", 7);
    EXPECT_EQ(a.Value(), 5);
    EXPECT_EQ(b.Value(), 7);
    EXPECT_FALSE(SaveStore::KeyExists("Shared"));  // reads store nothing
    b.SetValue(9);
    EXPECT_EQ(a.Value(), 9);
    EXPECT_EQ(SaveStore::Load<int32_t>("Shared", 0), 9);
}

TEST_F(DataContainerTest, WritingTheDefaultFiresNothingButWritesTheKey) {
    DataContainer<int32_t> c("Counter", 0);
    std::vector<int32_t> seen;
    c.Changed.Add(&seen, [&](int32_t v) { seen.push_back(v); });
    // The tracked copy starts at the default 0, so writing 0 is no change even though the key was
    // absent.
    c.SetValue(0);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(SaveStore::KeyExists("Counter"));
    c.SetValue(3);
    c.SetValue(3);
    EXPECT_EQ(seen, (std::vector<int32_t>{3}));
}

// A write announces first and saves afterwards: inside the listener Value still gives 2 while the
// argument is 8, so a listener that needs the new value must use its argument.
TEST_F(DataContainerTest, ChangedRunsBeforeTheStoreHasTheNewValue) {
    DataContainer<int32_t> c("Counter", 1);
    c.SetValue(2);
    std::vector<std::pair<int32_t, int32_t>> seen;  // (argument, value read inside)
    c.Changed.Add(&seen, [&](int32_t v) { seen.emplace_back(v, c.Value()); });
    c.SetValue(8);
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{8, 2}}));
    EXPECT_EQ(c.Value(), 8);
}

TEST_F(DataContainerTest, ChangeDetectionFollowsThisProcessNotTheStore) {
    {
        DataContainer<int32_t> before("Level", 0);
        before.SetValue(4);
    }
    Engine::Storage::Close();  // a restart
    DataContainer<int32_t> after("Level", 0);
    EXPECT_EQ(after.Value(), 4);
    int changes = 0;
    after.Changed.Add(&changes, [&](int32_t) { ++changes; });
    // Reading 4 did not update the tracked copy, so 0 counts as unchanged while the store goes
    // from 4 to 0.
    after.SetValue(0);  // equal to the default the container started from
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(SaveStore::Load<int32_t>("Level", -1), 0);  // yet the store is overwritten
}

TEST_F(DataContainerTest, ClearDeletesTheKeyOnly) {
    DataContainer<int32_t> c("Gone", 5);
    c.SetValue(6);
    c.Clear();
    EXPECT_FALSE(SaveStore::KeyExists("Gone"));
    EXPECT_EQ(c.Value(), 5);
    // The tracked copy still holds 6, so writing 6 again announces nothing.
    int changes = 0;
    c.Changed.Add(&changes, [&](int32_t) { ++changes; });
    c.SetValue(6);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(c.Value(), 6);
}

TEST_F(DataContainerTest, WithoutTheAlwaysFlagsTheOwnCopyServes) {
    SaveStore::Save("Lazy", int32_t(10));
    // With both flags off, the container works on its own copy after the first read: it takes Save
    // to write out 12 and Load to bring in 13.
    DataContainer<int32_t> lazy("Lazy", 0, false, false);
    EXPECT_EQ(lazy.Value(), 10);            // loaded on the first read
    SaveStore::Save("Lazy", int32_t(11));
    EXPECT_EQ(lazy.Value(), 10);            // and only then
    lazy.SetValue(12);
    EXPECT_EQ(SaveStore::Load<int32_t>("Lazy", 0), 11);  // not saved on write
    lazy.Save();
    EXPECT_EQ(SaveStore::Load<int32_t>("Lazy", 0), 12);
    SaveStore::Save("Lazy", int32_t(13));
    lazy.Load();
    EXPECT_EQ(lazy.Value(), 13);
}

TEST_F(DataContainerTest, OtherValueTypesRoundTrip) {
    DataContainer<bool> flag("Flag", true);
    DataContainer<float> ratio("Ratio", 0.5f);
    DataContainer<std::string> name("Name", "none");
    EXPECT_TRUE(flag.Value());
    EXPECT_EQ(name.Value(), "none");
    flag.SetValue(false);
    ratio.SetValue(0.25f);
    name.SetValue("tarn");
    Engine::Storage::Close();
    // The defaults given here differ from the saved values, so a match shows that the value came
    // from the store.
    EXPECT_FALSE(DataContainer<bool>("Flag", true).Value());
    EXPECT_EQ(DataContainer<float>("Ratio", 0).Value(), 0.25f);
    EXPECT_EQ(DataContainer<std::string>("Name", "").Value(), "tarn");
}

}  // namespace
