/*
 * Checks that broken or oversized game content is refused with a readable reason and that content
 * exactly at the limits is accepted. Most cases build a small content folder in a temporary
 * directory, add one bad piece and run ContentLoader::Check, which returns its problems as text.
 * The last fixture loads a pool type through Assets instead, where the same bounds have to raise a
 * ContentError. Expected texts are matched in part, because the full messages may hold the path of
 * the temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Error.h"
#include "Support/EngineFixture.h"
#include "Support/TempDir.h"
#include "Tarn/Gameplay/PoolType.h"

namespace {

// A file of `bytes` bytes that takes no room on disk.
void Sparse(const TestSupport::TempDir& dir, const std::string& relative, uintmax_t bytes) {
    // The file has to exist first, since resize_file changes the length of an existing file and
    // does not create one.
    dir.Write(relative, "");
    std::filesystem::resize_file(dir.path() / relative, bytes);
}

// The text goes into the JSON as it is, so it must not contain quotes or backslashes.
std::string MaterialWithTexture(const std::string& texture) {
    return R"({"$type": "Material", "texture": ")" + texture + R"("})";
}

// Each folder is valid but for one hostile piece, which the checker refuses with its reason.
TEST(HostileContentTest, EachHostilePieceIsRefusedWithItsReason) {
    // 64 MiB plus one byte, 67108865, the smallest size above the limit of 67108864.
    constexpr uintmax_t kOversized = (uintmax_t(64) << 20) + 1;
    struct Case {
        const char* name;
        std::function<void(const TestSupport::TempDir&)> write;
        std::vector<std::string> reported;  // each part appears in one problem
    };
    const Case cases[] = {
        {"a pool of five million copies",
         [](const auto& d) { d.Write("Resources/Coins.json", R"({"$type": "Tarn.PoolType", "poolName": "Coins", "size": 5000000})"); },
         {"Coins.json", "size 5000000 is more than the 10000 copies a pool may make at once"}},
        {"a pool of minus three copies",
         [](const auto& d) { d.Write("Resources/Coins.json", R"({"$type": "Tarn.PoolType", "poolName": "Coins", "size": -3})"); },
         {"Coins.json", "size -3 is negative"}},
        {"a build list that is a FIFO",
         [](const auto& d) {
             // mkfifo fails when the name is taken, so the valid build list goes first. Opening a
             // FIFO to read normally blocks until a writer comes, so the checker has to look at
             // the kind of file before it opens it.
             std::filesystem::remove(d.path() / "build.json");
             // An ASSERT leaves only the lambda. The test would go on and then also fail for want
             // of the expected problem.
             ASSERT_EQ(mkfifo((d.path() / "build.json").c_str(), 0600), 0);
         },
         {"build.json", "not a regular file"}},
        {"a pool growing by twenty thousand",
         [](const auto& d) { d.Write("Resources/Coins.json", R"({"$type": "Tarn.PoolType", "poolName": "Coins", "sizeUp": 20000})"); },
         {"Coins.json", "sizeUp 20000 is more than the 10000"}},
        {"a list of seventy thousand records",
         [](const auto& d) {
             std::string colors;
             // Writes 70000 empty records, with a comma before each one but the first.
             for (int i = 0; i < 70000; ++i) colors += i ? ",{}" : "{}";
             d.Write("Resources/Colors.json", R"({"$type": "Material", "colors": [)" + colors + "]}");
         },
         {"Colors.json", "/colors", "a list of 70000 elements is longer than the 65536 a list field may hold"}},
        {"an oversized build list", [kOversized](const auto& d) { Sparse(d, "build.json", kOversized); },
         {"build.json", "the file has 67108865 bytes, more than the 67108864 allowed"}},
        {"an oversized template", [kOversized](const auto& d) { Sparse(d, "Templates/Huge.json", kOversized); },
         {"Huge.json", "the file has 67108865 bytes, more than the 67108864 allowed"}},
        {"an oversized image",
         [kOversized](const auto& d) {
             Sparse(d, "Images/big.png", kOversized);
             // The image is reached through the material that names it, so the problem is reported
             // under Big.json with the field name and not under the image alone.
             d.Write("Resources/Big.json", MaterialWithTexture("Images/big.png"));
         },
         {"Big.json", "texture: ", "big.png: the file has 67108865 bytes, more than the 67108864 allowed"}},
        {"an absolute image path", [](const auto& d) { d.Write("Resources/Abs.json", MaterialWithTexture("/etc/hostname")); },
         {"Abs.json", "texture: /etc/hostname: a content file must be named relative to the content folder"}},
        {"an image climbing out",
         [](const auto& d) { d.Write("Resources/Up.json", MaterialWithTexture("Images/../../outside.png")); },
         {"Up.json", "texture: Images/../../outside.png: a content file name may not climb out with \"..\""}},
        {"an image that is a folder",
         [](const auto& d) {
             // A folder whose name ends like an image, so the ending alone cannot pass it.
             std::filesystem::create_directories(d.path() / "Images" / "dir.png");
             d.Write("Resources/Dir.json", MaterialWithTexture("Images/dir.png"));
         },
         {"Dir.json", "dir.png: not a regular file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        // The valid folder is written first, so a case may replace one of its files, as the FIFO
        // and the oversized build list do.
        dir.Write("build.json", R"({"scenes": ["Boot"]})");
        dir.Write("Scenes/Boot.json", R"({"objects": [{"name": "Empty"}]})");
        c.write(dir);
        const std::vector<std::string> problems = Engine::ContentLoader::Check(dir.str());
        std::string all;
        for (const std::string& p : problems) all += p + "\n";
        bool found = false;
        for (const std::string& p : problems) {
            // The parts must stand together in one problem. Parts spread over several problems do
            // not count as the expected reason.
            bool every = true;
            for (const std::string& part : c.reported) every = every && p.find(part) != std::string::npos;
            found = found || every;
        }
        EXPECT_TRUE(found) << all;
        // One bad piece gives one problem, so a refusal must not draw further reports after it.
        EXPECT_EQ(problems.size(), 1u) << all;
    }
}

// Short enough lists, pools and images pass.
TEST(HostileContentTest, ContentWithinTheLimitsPasses) {
    TestSupport::TempDir dir;
    dir.Write("build.json", R"({"scenes": ["Boot"]})");
    dir.Write("Scenes/Boot.json", R"({"objects": [{"name": "Empty"}]})");
    // Both sizes stand exactly at 10000, so the limit itself is allowed.
    dir.Write("Resources/Coins.json", R"({"$type": "Tarn.PoolType", "poolName": "Coins", "size": 10000, "sizeUp": 10000})");
    std::string colors;
    // 65536 records are the longest list that passes.
    for (int i = 0; i < 65536; ++i) colors += i ? ",{}" : "{}";
    dir.Write("Resources/Colors.json", R"({"$type": "Material", "colors": [)" + colors + "]}");
    // Exactly 67108864 bytes of zeros, which are no PNG. The check still passes, so it looks at
    // the name, kind and size of an image and does not decode it.
    Sparse(dir, "Images/edge.png", uintmax_t(64) << 20);
    dir.Write("Resources/Edge.json", MaterialWithTexture("Images/edge.png"));
    const std::vector<std::string> problems = Engine::ContentLoader::Check(dir.str());
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

// The game enforces the pool limits when it loads the type, not only when a pool fills: the
// load fails with the checker's reason, naming the file, and keeps nothing half-read.
class HostileContentLoadTest : public TestSupport::EngineTest {
protected:
    ~HostileContentLoadTest() override {
        // The app ends before the content folder is changed, so its shutdown does not run against
        // a different folder.
        app.reset();
        Engine::Assets::SetContentFolder("");
    }
};

TEST_F(HostileContentLoadTest, APoolTypeOutOfBoundsIsRefusedWhenItLoads) {
    // Each pair holds a JSON field to splice into the pool type and the reason expected in the
    // error.
    const std::pair<const char*, const char*> cases[] = {
        {R"("size": 5000000)", "size 5000000 is more than the 10000 copies a pool may make at once"},
        {R"("sizeUp": 20000)", "sizeUp 20000 is more than the 10000 copies a pool may make at once"},
        {R"("size": -1)", "size -1 is negative"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        TestSupport::TempDir dir;
        dir.Write("Resources/Coins.json", std::string(R"({"$type": "Tarn.PoolType", "poolName": "Coins", )") + c.first + "}");
        // Assets are dropped before the folder changes, so Load() has to read the new Coins.json
        // and cannot answer with one kept from earlier.
        Engine::Assets::UnloadAll();
        Engine::Assets::SetContentFolder(dir.str());
        try {
            Engine::Assets::Load<Tarn::PoolType>("Coins");
            ADD_FAILURE() << "loaded";
        } catch (const Engine::ContentError& e) {
            const std::string message = e.what();
            // The message carries the full path of the file followed by a colon, ahead of or
            // around the reason checked next.
            EXPECT_NE(message.find((dir.path() / "Resources" / "Coins.json").string() + ": "), std::string::npos) << message;
            EXPECT_NE(message.find(c.second), std::string::npos) << message;
        }
        // After the failed load no pool type may be registered, or a later search by type would
        // find a half-read one.
        EXPECT_TRUE(Engine::Assets::FindAllOfType(Engine::TypeInfo::Of<Tarn::PoolType>()).empty());
    }
    // At the limits it loads.
    TestSupport::TempDir dir;
    // A sizeUp of -1 is accepted, although a size of -1 is refused above: the rule against
    // negative numbers does not cover both fields.
    dir.Write("Resources/Coins.json", R"({"$type": "Tarn.PoolType", "poolName": "Coins", "size": 10000, "sizeUp": -1})");
    Engine::Assets::UnloadAll();
    Engine::Assets::SetContentFolder(dir.str());
    const Tarn::PoolType* type = Engine::Assets::Load<Tarn::PoolType>("Coins");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->size, 10000);
}

}  // namespace
