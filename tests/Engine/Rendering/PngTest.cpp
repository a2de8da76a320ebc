#include "Engine/Rendering/Png.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Engine/Core/Error.h"
#include "PngReader.h"
#include "Support/TempDir.h"

using namespace Engine;

namespace {

// i * 7 alone repeats every 256 bytes; adding i / 13 breaks that period, so data shifted by a
// block or row is noticed.
std::vector<uint8_t> Pattern(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 7 + i / 13);
    return px;
}

TEST(PngTest, ChecksumsMatchKnownValues) {
    const char* text = "123456789";
    auto* bytes = reinterpret_cast<const uint8_t*>(text);
    EXPECT_EQ(Png::Crc32(bytes, 9), 0xCBF43926u);
    EXPECT_EQ(Png::Adler32(bytes, 9), 0x091E01DEu);
    // Long runs of 0xff push the sums towards their modulo.
    std::vector<uint8_t> ones(100000, 0xff);
    // A plain reference version that reduces after every byte, to compare with the engine's
    // result.
    uint32_t a = 1, b = 0;
    for (uint8_t v : ones) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(Png::Adler32(ones.data(), ones.size()), (b << 16) | a);
}

TEST(PngTest, ImagesOfManySizesDecodeToTheSamePixels) {
    // 1 x 1, a row shorter than a deflate block, tall and wide images, and noise that does not
    // compress.
    struct Case {
        int w, h;
    };
    const Case cases[] = {{1, 1}, {3, 2}, {200, 150}, {1, 8000}, {8000, 1}, {641, 480}};
    for (const Case& c : cases) {
        auto px = Pattern(c.w, c.h);
        TestSupport::PngImage img = TestSupport::DecodePng(Png::Encode(c.w, c.h, px.data()));
        ASSERT_EQ(img.error, "") << c.w << "x" << c.h;
        EXPECT_EQ(img.width, c.w);
        EXPECT_EQ(img.height, c.h);
        EXPECT_EQ(img.rgba, px) << c.w << "x" << c.h;
    }
}

TEST(PngTest, FlatPicturesCompress) {
    // What a screenshot of flat-shaded scenes looks like: large areas of one colour, a gradient,
    // some edges. Raw, that is 4 bytes a pixel; the encoder must keep well under a fifth of it.
    const int w = 540, h = 960;
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            bool box = x > 150 && x < 380 && y > 300 && y < 700;
            p[0] = box ? 190 : 60;
            p[1] = box ? 140 : uint8_t(180 + y / 16);
            p[2] = box ? 80 : 255;
            p[3] = 255;
        }
    std::vector<uint8_t> file = Png::Encode(w, h, px.data());
    EXPECT_LT(file.size(), px.size() / 5) << file.size() << " bytes";
    TestSupport::PngImage img = TestSupport::DecodePng(file);
    ASSERT_EQ(img.error, "");
    EXPECT_EQ(img.rgba, px);
}

TEST(PngTest, WriteMakesAFileAndReportsFailures) {
    TestSupport::TempDir dir;
    auto px = Pattern(4, 4);
    std::string path = (dir.path() / "shot.png").string();
    std::string error;
    ASSERT_TRUE(Png::Write(path, 4, 4, px.data(), &error)) << error;
    TestSupport::PngImage img = TestSupport::ReadPng(path);
    EXPECT_EQ(img.error, "");
    EXPECT_EQ(img.rgba, px);

    // A missing folder is a runtime failure and is reported through the return value and error,
    // while wrong arguments throw.
    EXPECT_FALSE(Png::Write((dir.path() / "missing" / "shot.png").string(), 4, 4, px.data(), &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_THROW(Png::Encode(0, 4, px.data()), ArgumentError);
    EXPECT_THROW(Png::Encode(4, 4, nullptr), ArgumentError);
}

}  // namespace
