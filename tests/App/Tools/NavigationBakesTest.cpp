#include "App/Tools/NavigationBakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/Scenes.h"
#include "Game/Match/GameController.h"
#include "Support/TempDir.h"

namespace {

class NavigationBakesTest : public ::testing::Test {
protected:
    NavigationBakesTest() {
        Engine::Assets::UnloadAll();
        Engine::Assets::SetContentFolder(TARN_SOURCE_DIR "/content");
        Engine::Scenes::ReloadBuildList();
    }
    ~NavigationBakesTest() override {
        Engine::Assets::UnloadAll();
        Engine::Assets::SetContentFolder("");
        HaldenScripts::GameController::ClearStatics();
    }
};

// Content edits that change a level's geometry (or add a level) without baking again fail here,
// with the command that makes the bakes anew.
TEST_F(NavigationBakesTest, TheShippedBakesFitEveryLevelOfTheShippedContent) {
    const std::vector<std::string> problems = NavigationBakes::Problems();
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

// With the shipped bakes every level's first frame loads its mesh; without them, each builds one.
// This is what makes the check above able to fail.
TEST_F(NavigationBakesTest, EveryLevelStartLoadsItsShippedMeshAndBuildsWithoutIt) {
    const std::string shipped = NavigationBakes::FolderIn(TARN_SOURCE_DIR "/content");
    std::string why;
    const auto withBakes = NavigationBakes::StartEveryLevel(shipped, "", &why);
    ASSERT_FALSE(withBakes.empty()) << why;
    const auto without = NavigationBakes::StartEveryLevel("", "", &why);
    ASSERT_EQ(without.size(), withBakes.size()) << why;
    for (size_t i = 0; i < withBakes.size(); ++i) {
        SCOPED_TRACE(withBakes[i].name);
        EXPECT_FALSE(withBakes[i].name.empty());
        EXPECT_TRUE(withBakes[i].reachedMesh);
        EXPECT_EQ(withBakes[i].builds, 0u);
        EXPECT_EQ(withBakes[i].shippedLoads, 1u);
        EXPECT_TRUE(without[i].reachedMesh);
        EXPECT_EQ(without[i].builds, 1u);
        EXPECT_EQ(without[i].shippedLoads, 0u);
    }
}

// A level edited after the bake (here the agent size of its surface, which is part of what a
// bake is keyed by) is named with the command to bake again, and so is a file no level uses.
TEST_F(NavigationBakesTest, ALevelChangedAfterTheBakeIsReportedWithTheRebakeCommand) {
    TestSupport::TempDir dir;
    const std::filesystem::path content = dir.path() / "content";
    std::filesystem::copy(TARN_SOURCE_DIR "/content", content, std::filesystem::copy_options::recursive);
    const std::filesystem::path level = content / "Templates" / "Levels" / "Level_2_Cove.json";
    std::string text;
    {
        std::ifstream in(level);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string before = "\"agentRadius\": 0.45", after = "\"agentRadius\": 0.4";
    const size_t at = text.find(before);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, before.size(), after);
    std::ofstream(level, std::ios::trunc) << text;
    const std::filesystem::path leftover = content / "NavigationBakes" / "0123456789abcdef.navbake";
    std::ofstream(leftover) << "an old bake";

    Engine::Assets::UnloadAll();
    Engine::Assets::SetContentFolder(content.string());
    Engine::Scenes::ReloadBuildList();
    const std::vector<std::string> problems = NavigationBakes::Problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("level 2 (Level_2_Cove): no shipped navigation bake matches"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("0123456789abcdef.navbake is the bake of no level"), std::string::npos) << problems[1];
    for (const std::string& p : problems) EXPECT_NE(p.find(NavigationBakes::kRebakeCommand), std::string::npos) << p;

    // The rebake makes the copy fit again, the leftover file gone.
    std::vector<std::string> written;
    std::string why;
    ASSERT_TRUE(NavigationBakes::Rebake(written, &why)) << why;
    EXPECT_FALSE(written.empty());
    EXPECT_FALSE(std::filesystem::exists(leftover));
    const std::vector<std::string> remaining = NavigationBakes::Problems();
    EXPECT_TRUE(remaining.empty()) << (remaining.empty() ? "" : remaining[0]);
}

}  // namespace
