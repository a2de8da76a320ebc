// Content images drawn offscreen on a real OpenGL context (hence a Gl* suite): sprites, UI images
// in their four kinds and textured particles; and world texts that face the camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Engine/Rendering/Png.h"
#include "Engine/Rendering/SpriteView.h"
#include "Engine/UI/WorldText.h"
#include "RenderTestSupport.h"
#include "Support/TempDir.h"

using namespace Engine;
using TestSupport::Near;
using TestSupport::Pixel;

namespace {

const Pixel kBlue{0, 0, 255, 255};
const Pixel kRed{255, 0, 0, 255};
const Pixel kWhite{255, 255, 255, 255};

struct Rgba {
    uint8_t r, g, b, a;
};

// An 8 x 8 picture, each pixel from `at(x, y)` (y from the top).
template <class F>
std::string Picture(F at) {
    std::vector<uint8_t> px;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            Rgba c = at(x, y);
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    std::vector<uint8_t> file = Png::Encode(8, 8, px.data());
    return std::string(file.begin(), file.end());
}

class GlImageTest : public TestSupport::GlTest {
protected:
    void SetUp() override {
        TestSupport::GlTest::SetUp();
        // Quadrants: red above left, transparent white above right (its colour must not bleed),
        // half-transparent green below left, white below right.
        dir.Write("Sprites/Quarters.png", Picture([](int x, int y) -> Rgba {
                      if (y < 4) return x < 4 ? Rgba{255, 0, 0, 255} : Rgba{255, 255, 255, 0};
                      return x < 4 ? Rgba{0, 255, 0, 128} : Rgba{255, 255, 255, 255};
                  }));
        // A red ring two pixels wide around a transparent middle.
        dir.Write("Sprites/Frame.png", Picture([](int x, int y) -> Rgba {
                      bool edge = x < 2 || x > 5 || y < 2 || y > 5;
                      return edge ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 0};
                  }));
        // Red on the left half, white on the right.
        dir.Write("Sprites/Halves.png",
                  Picture([](int x, int) -> Rgba { return x < 4 ? Rgba{255, 0, 0, 255} : Rgba{255, 255, 255, 255}; }));
        Assets::SetContentFolder(dir.str());
    }
    ~GlImageTest() override {
        app.reset();
        Assets::SetContentFolder("");
    }

    UiImage& Image(Canvas& canvas, Vec2 corner, Vec2 size, const char* sprite, ImageType type) {
        UiImage& image = Panel(canvas, corner, size, Color::White());
        image.SetSprite(sprite);
        image.SetImageType(type);
        return image;
    }

    TestSupport::TempDir dir;
};

TEST_F(GlImageTest, ASpriteShowsItsImageWithPremultipliedAlpha) {
    MainCamera();
    auto& o = Make("Sprite");
    auto* sprite = o.Add<SpriteView>();
    sprite->sprite = "Sprites/Quarters.png";
    sprite->size = {4, 4};
    Draw();
    // The sprite spans about 83 pixels around the centre; its quadrants' middles lie 21 pixels
    // from it. The image's top row is at the top of the screen.
    const int cx = width / 2, cy = height / 2;
    EXPECT_TRUE(Near(At(cx - 21, cy - 21), kRed)) << At(cx - 21, cy - 21);
    EXPECT_TRUE(Near(At(cx + 21, cy - 21), kBlue)) << "transparent shows what is behind: " << At(cx + 21, cy - 21);
    EXPECT_TRUE(Near(At(cx - 21, cy + 21), {0, 128, 127, 255})) << "half green over blue: " << At(cx - 21, cy + 21);
    EXPECT_TRUE(Near(At(cx + 21, cy + 21), kWhite)) << At(cx + 21, cy + 21);
    // Between the transparent and the opaque quadrant, filtering blends towards blue, never
    // brightens it with the transparent pixels' white.
    for (int x = cx + 10; x < cx + 35; ++x) EXPECT_LT(At(x, cy - 21).g, 8) << x;

    // Tinted and mirrored.
    sprite->color = {1, 1, 1, 0.5f};
    sprite->flipX = true;
    Draw();
    EXPECT_TRUE(Near(At(cx + 21, cy - 21), {128, 0, 127, 255})) << At(cx + 21, cy - 21);
    EXPECT_TRUE(Near(At(cx - 21, cy - 21), kBlue)) << At(cx - 21, cy - 21);
}

TEST_F(GlImageTest, UiImagesAreDrawnSlicedTiledAndFilled) {
    MainCamera();
    Canvas& canvas = PixelCanvas();
    // 100 x 60 at (10, 10): the ring's two pixels stay 8 canvas units wide; stretched, they
    // would be 25 wide. (A few units past the border, filtering still mixes in its edge.)
    UiImage& sliced = Image(canvas, {10, 10}, {100, 60}, "Sprites/Frame.png", ImageType::Sliced);
    sliced.SetBorder({2, 2, 2, 2});
    sliced.SetPixelScale(4);
    // Tiles of 16 x 16 along 64 x 16 at (10, 80).
    Image(canvas, {10, 80}, {64, 16}, "Sprites/Halves.png", ImageType::Tiled).SetPixelScale(2);
    // The left half of the picture stretched over 64 x 16 at (84, 80).
    UiImage& filled = Image(canvas, {84, 80}, {64, 16}, "Sprites/Halves.png", ImageType::Filled);
    filled.SetFillMethod(FillMethod::Horizontal);
    filled.SetFillAmount(0.5f);
    Draw();

    struct Probe {
        int x, y;
        Pixel want;
        const char* what;
    };
    const Probe probes[] = {
        {13, 40, kRed, "left border"},    {106, 40, kRed, "right border"}, {60, 13, kRed, "top border"},
        {60, 66, kRed, "bottom border"},  {13, 13, kRed, "corner"},        {30, 40, kBlue, "middle, beside the border"},
        {60, 40, kBlue, "middle"},        {5, 40, kBlue, "outside"},       {14, 88, kRed, "first tile, left half"},
        {22, 88, kWhite, "first tile, right half"}, {30, 88, kRed, "second tile"}, {70, 88, kWhite, "last tile"},
        {90, 88, kRed, "filled, shown"},  {100, 88, kRed, "filled, shown"},  {124, 88, kBlue, "filled, past the amount"},
        {140, 88, kBlue, "filled, past the amount"},
    };
    for (const Probe& p : probes) EXPECT_TRUE(Near(At(p.x, p.y), p.want)) << p.what << " at " << p.x << ", " << p.y << ": " << At(p.x, p.y);

    // Without an image, the same rectangle is flat colour as before.
    sliced.SetSprite("");
    Draw();
    EXPECT_TRUE(Near(At(60, 40), kWhite)) << At(60, 40);
}

TEST_F(GlImageTest, AWorldCanvasDrawsItsImagesInTheScene) {
    MainCamera();
    auto& o = Make("Canvas");
    auto* canvas = o.Add<Canvas>();
    canvas->SetMode(CanvasMode::WorldSpace);
    canvas->rect()->SetSizeDelta({4, 4});
    o.transform().SetPosition({0, 0, 0});
    o.transform().SetLocalScale({1, 1, 1});
    auto& icon = Make("Icon", &o.transform());
    icon.Add<UiRect>()->SetSizeDelta({4, 4});
    icon.Add<UiImage>()->SetSprite("Sprites/Quarters.png");
    Draw();
    // As the sprite of the same size: the image's top row at the top.
    const int cx = width / 2, cy = height / 2;
    EXPECT_TRUE(Near(At(cx - 21, cy - 21), kRed)) << At(cx - 21, cy - 21);
    EXPECT_TRUE(Near(At(cx + 21, cy - 21), kBlue)) << At(cx + 21, cy - 21);
    EXPECT_TRUE(Near(At(cx - 21, cy + 21), {0, 128, 127, 255})) << At(cx - 21, cy + 21);
    EXPECT_TRUE(Near(At(cx + 21, cy + 21), kWhite)) << At(cx + 21, cy + 21);
}

TEST_F(GlImageTest, ParticlesDrawTheirMaterialsImage) {
    MainCamera(Color::Black());
    auto& p = Make("Particles");
    auto* effect = p.Add<ParticleEffect>();
    effect->playOnStart = false;
    effect->startSize = {2, 2};
    effect->startSpeed = {0, 0};
    effect->shape = ParticleShape::Point;
    effect->startLifetime = {10, 10};
    effect->material().texture = "Sprites/Halves.png";
    effect->Emit(1);
    Draw();
    // About 42 pixels wide: red on the left, white on the right, to the quad's corners (a soft
    // round particle would be dark there).
    const int cx = width / 2, cy = height / 2;
    EXPECT_TRUE(Near(At(cx - 10, cy), kRed)) << At(cx - 10, cy);
    EXPECT_TRUE(Near(At(cx + 10, cy), kWhite)) << At(cx + 10, cy);
    EXPECT_TRUE(Near(At(cx + 17, cy + 17), kWhite)) << At(cx + 17, cy + 17);
}

TEST_F(GlImageTest, AnImageThatDoesNotLoadIsFlatColourReportedOnce) {
    MainCamera();
    auto& o = Make("Sprite");
    auto* sprite = o.Add<SpriteView>();
    sprite->sprite = "Sprites/Gone.png";
    sprite->color = Color::Green();
    Draw(3);
    EXPECT_TRUE(Near(Centre(), {0, 255, 0, 255})) << Centre();
    EXPECT_EQ(log.Count(LogLevel::Error, "Sprites/Gone.png"), 1);
}

// Lit pixels of a white "L" on black: where its stem is tells a mirrored drawing apart.
bool StemOnTheLeft(const std::vector<std::pair<int, int>>& lit) {
    int top = 1 << 30, bottom = -1;
    double meanX = 0;
    for (auto p : lit) {
        top = std::min(top, p.second);
        bottom = std::max(bottom, p.second);
        meanX += p.first;
    }
    meanX /= double(lit.size());
    // The upper half of an L is its stem alone.
    double stemX = 0;
    int stem = 0;
    for (auto p : lit)
        if (p.second < (top + bottom) / 2) {
            stemX += p.first;
            ++stem;
        }
    return stem > 0 && stemX / stem < meanX;
}

TEST_F(GlImageTest, AWorldTextFacingTheCameraIsNeverMirrored) {
    // The camera looks at the text from behind it (the text faces +Z, the camera looks along -Z).
    auto& c = Make("Camera");
    c.transform().SetPosition({0, 0, 5});
    c.transform().SetForward({0, 0, -1});
    auto* cam = c.Add<Camera>();
    cam->SetMain(true);
    cam->SetClear(CameraClear::SolidColor);
    cam->SetBackgroundColor(Color::Black());
    auto& o = Make("Badge");
    auto* text = o.Add<WorldText>();
    text->SetText("L");
    text->SetFontSize(40);
    text->SetCharacterSize(0.05f);

    auto litPixels = [this] {
        std::vector<std::pair<int, int>> lit;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (At(x, y).r > 128) lit.push_back({x, y});
        return lit;
    };
    Draw();
    auto lit = litPixels();
    ASSERT_GT(lit.size(), 30u);
    EXPECT_FALSE(StemOnTheLeft(lit)) << "seen from behind, a text along its own forward reads mirrored";

    text->SetFaceCamera(true);
    for (float yaw : {0.0f, 90.0f, 180.0f, 250.0f}) {
        o.transform().SetEulerAngles({0, yaw, 0});
        Draw();
        lit = litPixels();
        ASSERT_GT(lit.size(), 30u) << yaw;
        EXPECT_TRUE(StemOnTheLeft(lit)) << yaw;
    }
}

}  // namespace
