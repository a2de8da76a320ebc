/*
 * Exercises the image decoder on good PNG and JPEG bytes, on damaged ones, and through the checker
 * that walks a whole content folder. Pixels supplies one small picture, Png::Encode turns it into
 * file bytes, and several of the broken files are made by altering those bytes at fixed offsets.
 * Text carries the bytes into a temporary folder, where the same fault is met in two ways: Load
 * throws a ContentError, while Check appends a message to a list and returns. The second test also
 * points Assets at its folder, a setting that outlives the test unless it is put back.
 */
#include "Engine/Rendering/ImageFile.h"

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <fstream>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Error.h"
#include "Engine/Rendering/Png.h"
#include "Support/TempDir.h"

using namespace Engine;

namespace {

// 4 x 2: an opaque row of red, green, blue, white over a row of transparent, half and
// quarter transparent pixels.
std::vector<uint8_t> Pixels() {
    return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255,
            255, 0, 0, 0,   0, 255, 0, 128, 0, 0, 255, 64,  200, 100, 50, 255};
}

// The range constructor keeps zero bytes, which PNG data contains; building the string from a bare
// char pointer would stop at the first one.
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(ImageFileTest, PngAndJpegDecodeToRgbaAndPremultiplyRounds) {
    const std::vector<uint8_t> px = Pixels();
    std::vector<uint8_t> png = Png::Encode(4, 2, px.data());
    ImageData image;
    std::string error;
    ASSERT_TRUE(ImageFile::Decode(png.data(), png.size(), image, error)) << error;
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    // PNG is lossless, so the match is exact, down to the red still stored under the pixel whose
    // alpha is 0.
    EXPECT_EQ(image.rgba, px);

    ImageFile::Premultiply(image);
    // Each colour becomes colour * alpha / 255: green 255 at alpha 128 gives 128, and blue 255 at
    // alpha 64 gives 64. Dividing by 256 and truncating would give 127 and 63, and would darken
    // the opaque pixels too.
    const std::vector<uint8_t> premultiplied = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255,
                                                0,   0, 0, 0,   0, 128, 0, 128, 0, 0, 64,  64,  200, 100, 50,  255};
    EXPECT_EQ(image.rgba, premultiplied);

    // A grey JPEG of 16 x 8 comes out as opaque RGBA, near its colour (the format is lossy).
    std::vector<uint8_t> grey(16 * 8 * 3, 90);
    std::vector<uint8_t> jpeg;
    // The writer hands over its output in pieces, so each call must add to the end of the vector
    // passed as context.
    auto append = [](void* context, void* data, int size) {
        auto* to = static_cast<std::vector<uint8_t>*>(context);
        to->insert(to->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    ASSERT_TRUE(stbi_write_jpg_to_func(append, &jpeg, 16, 8, 3, grey.data(), 90));
    // The image still holds the 32 bytes of the PNG, so Decode has to replace them; the size check
    // below expects exactly 512.
    ASSERT_TRUE(ImageFile::Decode(jpeg.data(), jpeg.size(), image, error)) << error;
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 8);
    ASSERT_EQ(image.rgba.size(), 16u * 8u * 4u);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        EXPECT_NEAR(image.rgba[i], 90, 3);
        EXPECT_EQ(image.rgba[i + 3], 255);
    }
}

TEST(ImageFileTest, BrokenImagesAreContentErrorsNamingTheFile) {
    TestSupport::TempDir dir;
    Assets::SetContentFolder(dir.str());
    // Runs on every way out, including the early return of a failed ASSERT. Being declared after
    // dir, it is destroyed first, so the setting is changed before the temporary folder's own
    // destructor runs.
    struct Restore {
        ~Restore() { Assets::SetContentFolder(""); }
    } restore;

    const std::vector<uint8_t> px = Pixels();
    const std::vector<uint8_t> png = Png::Encode(4, 2, px.data());
    std::vector<uint8_t> huge = png;
    // The header's width set to 100000, its CRC mended: refused before any pixel is read.
    huge[16] = 0;
    // PNG numbers are big-endian: bytes 16 to 19 become 00 01 86 a0, which is 65536 + 34464 =
    // 100000.
    huge[17] = 1;
    huge[18] = 0x86;
    huge[19] = 0xa0;
    // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12,
    // with the result stored at 29 to 32, highest byte first.
    uint32_t crc = Png::Crc32(&huge[12], 17);
    for (int i = 0; i < 4; ++i) huge[29 + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    std::vector<uint8_t> truncated(png.begin(), png.begin() + long(png.size() / 2));
    std::vector<uint8_t> corrupt = png;
    // Data starts at 41, after the 8-byte signature, the 25-byte header chunk and the 8 bytes of
    // length and type. The last 12 bytes are the closing chunk and stay intact; the CRC just
    // before them is flipped as well.
    for (size_t i = 41; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5a;  // the compressed pixels
    const std::string bmp = "BM" + std::string(60, '\0');
    // The pixel chunk's length set to a gigabyte in a file of a few dozen bytes: refused before
    // the decoder sizes a buffer from it.
    std::vector<uint8_t> greedy = png;
    // The edits below rely on the pixel chunk following the header directly, its length at 33 to
    // 36 and its type at 37 to 40.
    ASSERT_EQ(std::string(greedy.begin() + 37, greedy.begin() + 41), "IDAT");
    greedy[33] = 0x40;
    greedy[34] = greedy[35] = greedy[36] = 0;

    struct Case {
        const char* file;
        std::string bytes;
        const char* problem;
    };
    // The content decides, not the extension: the text and the bitmap are both named .png. The
    // progressive JPEG passes its length, 15, because its bytes include zeros that would otherwise
    // end the string early.
    const Case cases[] = {
        {"Sprites/Empty.png", "", "an empty file"},
        {"Sprites/Text.png", "not a picture at all", "not a PNG or JPEG image"},
        {"Sprites/Bitmap.png", bmp, "not a PNG or JPEG image"},
        {"Sprites/Half.png", Text(truncated), "broken image data"},
        {"Sprites/Corrupt.png", Text(corrupt), "broken image data"},
        {"Sprites/Huge.png", Text(huge), "100000 x 2 pixels"},
        {"Sprites/Greedy.png", Text(greedy), "a chunk runs past the end of the file"},
        {"Sprites/Jpeg.jpg", "\xff\xd8\xff\xe0 broken", "a JPEG without a frame header"},
        {"Sprites/Progressive.jpg", std::string("\xff\xd8\xff\xc2\x00\x0b\x08\x00\x08\x00\x08\x01\x01\x11\x00", 15),
         "a progressive or lossless JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        dir.Write(c.file, c.bytes);
        try {
            ImageFile::Load(c.file);
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find((dir.path() / c.file).string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.problem), std::string::npos) << what;
        }
        // A new list for each case, so the count of 1 belongs to this file alone.
        std::vector<std::string> problems;
        ImageFile::Check("sprite", c.file, problems);
        ASSERT_EQ(problems.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the label and the full path.
        EXPECT_EQ(problems[0].rfind("sprite: " + (dir.path() / c.file).string(), 0), 0u) << problems[0];
    }
    // Missing, outside the folder: the content file rules.
    std::vector<std::string> problems;
    // The three calls share one list, and messages are added in call order, so the missing file is
    // at 0 and the path outside the folder at 1.
    ImageFile::Check("sprite", "Sprites/Gone.png", problems);
    ImageFile::Check("sprite", "../Outside.png", problems);
    ImageFile::Check("sprite", "", problems);  // none named: nothing to check
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("Gone.png: can't open the file"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("climb out"), std::string::npos) << problems[1];

    dir.Write("Sprites/Good.png", Text(png));
    // Load returns straight alpha: the result equals the original pixels, not the premultiplied
    // ones.
    EXPECT_EQ(ImageFile::Load("Sprites/Good.png").rgba, px);
}

// The checker decodes every image that content names: a sprite, a UI image, a material's texture.
TEST(ImageFileTest, TheCheckerReportsBrokenImagesOfSpritesUiImagesAndMaterials) {
    TestSupport::TempDir dir;
    const std::vector<uint8_t> px = Pixels();
    dir.Write("Sprites/Good.png", Text(Png::Encode(4, 2, px.data())));
    // A correct PNG signature with no header chunk behind it, so the file is recognised as PNG and
    // then fails on its header.
    dir.Write("Sprites/Broken.png", "\x89PNG\r\n\x1a\n and nothing after");
    dir.Write("build.json", R"({"scenes": ["A"]})");
    // Two faults are here: Coin's broken sprite and the missing one of Icon, which is found only
    // by descending into the Canvas's children. Frame's borders just fit the 4 x 2 picture: 1 + 1
    // of its width and 1 + 1 of its height.
    dir.Write("Scenes/A.json", R"({"objects": [
        {"name": "Coin", "components": [{"$type": "SpriteView", "sprite": "Sprites/Broken.png"}]},
        {"name": "Fine", "components": [{"$type": "SpriteView", "sprite": "Sprites/Good.png"}]},
        {"name": "Canvas", "components": [{"$type": "Canvas"}], "children": [
            {"name": "Icon", "components": [{"$type": "UiRect"}, {"$type": "UiImage", "sprite": "Sprites/Missing.png"}]},
            {"name": "Frame", "components": [{"$type": "UiRect"}, {"$type": "UiImage", "sprite": "Sprites/Good.png",
                                                "imageType": "Sliced", "border": {"left": 1, "right": 1, "top": 1, "bottom": 1}}]}]}]})");
    // No scene names this material, yet its texture is expected to be reported.
    dir.Write("Resources/Mat_Spark.json", R"({"$type": "Material", "texture": "Sprites/Broken.png"})");
    auto problems = ContentLoader::Check(dir.str());
    std::string all;
    for (auto& p : problems) all += p + "\n";
    // Broken.png counts twice, once for each place that names it, and Missing.png once. Joining
    // the messages lets the searches below work in whatever order they were reported.
    EXPECT_EQ(problems.size(), 3u) << all;
    EXPECT_NE(all.find("Mat_Spark.json: texture: " + (dir.path() / "Sprites/Broken.png").string() + ": "), std::string::npos)
        << all;
    EXPECT_NE(all.find("SpriteView: sprite: " + (dir.path() / "Sprites/Broken.png").string() + ": a broken image header"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("UiImage: sprite: " + (dir.path() / "Sprites/Missing.png").string() + ": can't open"),
              std::string::npos)
        << all;
}

}  // namespace
