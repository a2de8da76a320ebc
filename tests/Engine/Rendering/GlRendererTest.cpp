#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Core/Debug.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Rendering/DebugInspector.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Engine/Rendering/PostProcessLayer.h"
#include "Engine/Rendering/RenderTarget.h"
#include "Engine/Rendering/SpriteView.h"
#include "Engine/Rendering/TrailEffect.h"
#include "Engine/Services/DebugConsole.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/ServicesSettings.h"
#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiRoundedImage.h"
#include "Engine/UI/UiText.h"
#include "Engine/UI/UiTexture.h"
#include "Engine/UI/WorldText.h"
#include "RenderTestSupport.h"

using namespace Engine;
using TestSupport::Near;
using TestSupport::Pixel;

namespace {

// The background MainCamera leaves when it is called without a colour; finding it at a pixel means
// nothing was drawn there.
const Pixel kBlue{0, 0, 255, 255};
const Pixel kWhite{255, 255, 255, 255};

class GlRendererTest : public TestSupport::GlTest {};

// The limits are loose because lighting changes how bright the red surface comes out, while green
// and blue have to stay near zero.
bool IsRed(Pixel p) { return p.r > 150 && p.g < 40 && p.b < 40; }

// The scene of the issue: a red cube in front of the camera on a blue background, and a white
// panel in the screen's upper-left corner.
TEST_F(GlRendererTest, KnownSceneShowsCubeBackgroundAndPanel) {
    MainCamera();
    FrontLight();
    Cube(Color::Red());
    Panel(PixelCanvas(), {0, 0}, {30, 20}, Color::White());
    Draw();

    EXPECT_TRUE(IsRed(Centre())) << Centre();
    EXPECT_TRUE(Near(At(2, 2), kWhite)) << At(2, 2);
    EXPECT_TRUE(Near(At(28, 18), kWhite)) << At(28, 18);
    // Just outside the panel, and the far corners: background.
    EXPECT_TRUE(Near(At(33, 2), kBlue)) << At(33, 2);
    EXPECT_TRUE(Near(At(2, 23), kBlue)) << At(2, 23);
    EXPECT_TRUE(Near(At(width - 3, height - 3), kBlue)) << At(width - 3, height - 3);
    // A unit cube 5 units away under a 60-degree field of view spans about a fifth of the
    // height: 12 pixels each side of the centre are red, 20 are not.
    EXPECT_TRUE(IsRed(At(width / 2 + 9, height / 2 + 9))) << At(width / 2 + 9, height / 2 + 9);
    EXPECT_TRUE(Near(At(width / 2 + 20, height / 2), kBlue)) << At(width / 2 + 20, height / 2);
    // fontconfig finds the UI's font (fonts-dejavu-core, which scripts/setup.sh installs).
    EXPECT_NE(renderer->uiFontFile(), "");
    EXPECT_TRUE(std::filesystem::is_regular_file(renderer->uiFontFile())) << renderer->uiFontFile();
}

TEST_F(GlRendererTest, LightAndEmissionShadeTheSurface) {
    MainCamera(Color::Black());
    Light& light = FrontLight();
    MeshView& cube = Cube(Color::Gray());
    light.intensity = 1;
    Draw();
    // The cube is grey, so one channel is enough to measure its brightness.
    int lit = Centre().r;
    light.intensity = 0;
    Draw();
    // With the light at zero, what is left on the surface is the ambient part, the base line for
    // the checks below.
    int ambient = Centre().r;
    // Only red is emitted. A share of 0.3 is about 76 of 255 levels, above the margin of 60, and
    // green should stay at the ambient level.
    cube.material().emissionColor = {0.3f, 0, 0, 1};
    Draw();
    Pixel glowing = Centre();

    EXPECT_GT(lit, ambient + 60);
    EXPECT_GT(ambient, 20) << "ambient light reaches surfaces the light misses";
    EXPECT_GT(glowing.r, ambient + 60);
    EXPECT_NEAR(glowing.g, ambient, 3);
    // A light shining along -Z lights the faces turned away from the camera only.
    cube.material().emissionColor = Color::Black();
    light.intensity = 1;
    light.transform().SetForward({0, 0, -1});
    Draw();
    // The visible face now points away from the light, so it falls back to ambient although the
    // intensity is 1.
    EXPECT_NEAR(Centre().r, ambient, 3);
}

TEST_F(GlRendererTest, CameraCullingMaskAndInactiveObjectsHideViews) {
    Camera& cam = MainCamera();
    FrontLight();
    MeshView& cube = Cube(Color::Red());
    cube.sceneObject().SetLayer(8);
    // Draws every layer but the cube's own.
    cam.SetCullingMask(~LayerMask::Layer(8));
    Draw();
    EXPECT_TRUE(Near(Centre(), kBlue)) << Centre();

    cam.SetCullingMask(LayerMask::Everything());
    Draw();
    EXPECT_TRUE(IsRed(Centre())) << Centre();
    // The cube is the single call: clearing the background is not counted.
    EXPECT_EQ(renderer->drawCalls(), 1u);

    // Outside the view it is not even sent to the device; half inside, it is drawn.
    cube.transform().SetPosition({20, 0, 0});
    Draw();
    EXPECT_EQ(renderer->drawCalls(), 0u);
    cube.transform().SetPosition({3.8f, 0, 0});
    Draw();
    EXPECT_EQ(renderer->drawCalls(), 1u);
    EXPECT_TRUE(IsRed(At(width - 2, height / 2))) << At(width - 2, height / 2);
    // Back in the centre, so that blue there in the next checks means hidden and not merely moved
    // away.
    cube.transform().SetPosition({0, 0, 0});

    cube.sceneObject().SetActive(false);
    Draw();
    EXPECT_TRUE(Near(Centre(), kBlue)) << Centre();
    cube.sceneObject().SetActive(true);
    // The object is active again, so this time the component's own switch alone hides the cube.
    cube.SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(Centre(), kBlue)) << Centre();
}

TEST_F(GlRendererTest, CamerasDrawInDepthOrderAndDepthOnlyKeepsThePictureBelow) {
    Camera& back = MainCamera();
    FrontLight();
    // Each cube has its own layer and each camera draws one of the two, so a green pixel can only
    // come from the overlay camera.
    Cube(Color::Red()).sceneObject().SetLayer(1);
    Cube(Color::Green(), {1.5f, 0, 0}).sceneObject().SetLayer(2);
    back.SetCullingMask(LayerMask::Layer(1));
    auto& o = Make("Overlay camera");
    o.transform().SetPosition({0, 0, -5});
    auto* front = o.Add<Camera>();
    // Clears the depth but keeps the colours, so the red cube drawn by the other camera remains
    // visible.
    front->SetClear(CameraClear::DepthOnly);
    front->SetCullingMask(LayerMask::Layer(2));
    // Cameras draw in rising order of depth, so the overlay comes after the camera at 0.
    front->SetDepth(1);
    back.SetDepth(0);
    Draw();
    EXPECT_TRUE(IsRed(Centre())) << Centre();
    Pixel right = At(width / 2 + 27, height / 2);
    EXPECT_GT(right.g, 150) << right;

    // Drawn first, the overlay camera's picture is covered by the solid clear of the other.
    front->SetDepth(-1);
    Draw();
    EXPECT_TRUE(Near(At(width / 2 + 27, height / 2), kBlue)) << At(width / 2 + 27, height / 2);
}

TEST_F(GlRendererTest, CameraTargetTextureIsShownByUiTexture) {
    MainCamera();
    RenderTarget target;
    target.width = 64;
    target.height = 64;
    auto& o = Make("Effects camera");
    // Placed 100 units to the side, away from the scene's other objects, so the texture is filled
    // by the green clear colour.
    o.transform().SetPosition({100, 0, -5});
    auto* fx = o.Add<Camera>();
    fx->SetClear(CameraClear::SolidColor);
    fx->SetBackgroundColor(Color::Green());
    fx->SetTargetTexture(&target);
    Canvas& canvas = PixelCanvas();
    auto& panel = Make("Picture", &canvas.transform());
    auto* r = panel.Add<UiRect>();
    // With both anchors and the pivot at the upper-left corner, the size delta is the size itself,
    // and the picture covers pixels 0 to 39 both ways.
    r->SetAnchors({0, 1}, {0, 1});
    r->SetPivot({0, 1});
    r->SetSizeDelta({40, 40});
    auto* picture = panel.Add<UiTexture>();
    picture->SetTexture(&target);
    // One Draw has to do both steps: fill the target, then show it in the canvas.
    Draw();
    EXPECT_TRUE(Near(At(20, 20), {0, 255, 0, 255})) << At(20, 20);
    EXPECT_TRUE(Near(Centre(), kBlue)) << Centre();
    // The main camera does not draw what the target's camera sees: only the texture shows it.
    EXPECT_EQ(fx->pixelSize().x, 64);
}

TEST_F(GlRendererTest, PostProcessingGradesAndGlowsWhenEnabled) {
    Camera& cam = MainCamera(Color::Black());
    FrontLight();
    MeshView& cube = Cube(Color::Red());
    auto* layer = cam.sceneObject().Add<PostProcessLayer>();
    // Glow is off so that the grading is tested by itself.
    layer->glow = false;
    layer->saturation = 0;
    Draw();
    Pixel grey = Centre();
    // With saturation at zero the three channels must agree, although the cube is pure red.
    EXPECT_NEAR(grey.r, grey.g, 3) << grey;
    EXPECT_NEAR(grey.g, grey.b, 3) << grey;
    // Black would pass the two checks above as well, so the pixel must also have some brightness.
    EXPECT_GT(grey.r, 20) << grey;

    layer->SetEnabled(false);
    Draw();
    EXPECT_TRUE(IsRed(Centre())) << Centre();

    // A bright emissive cube on black: the glow lights the pixels around its edge.
    cube.material().emissionColor = {2, 2, 2, 1};
    Pixel edgeOff = At(width / 2 + 16, height / 2);
    Draw();
    edgeOff = At(width / 2 + 16, height / 2);
    layer->SetEnabled(true);
    layer->glow = true;
    // Grading is off now, so brighter pixels can only come from the glow.
    layer->colorGrade = false;
    layer->glowIntensity = 1;
    // The emission of 2 is well above this threshold, so the cube feeds the glow.
    layer->glowThreshold = 0.8f;
    Draw();
    Pixel edgeOn = At(width / 2 + 16, height / 2);
    // 16 pixels from the centre lies beyond the cube's edge at about 12, so without glow the black
    // background shows.
    EXPECT_LT(edgeOff.r, 5) << edgeOff;
    EXPECT_GT(edgeOn.r, edgeOff.r + 20) << edgeOn;
}

TEST_F(GlRendererTest, UiGroupAlphaFillAmountAndRoundedCorners) {
    MainCamera();
    Canvas& canvas = PixelCanvas();
    UiImage& faded = Panel(canvas, {0, 0}, {40, 20}, Color::White());
    faded.sceneObject().Add<UiGroup>()->SetAlpha(0.5f);
    UiImage& bar = Panel(canvas, {0, 40}, {100, 20}, Color::White());
    bar.SetImageType(ImageType::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    // A quarter of 100 pixels is filled, so the bar ends at x = 25: pixel 23 is white and 27 is
    // background.
    bar.SetFillAmount(0.25f);
    auto& ro = Make("Rounded", &canvas.transform());
    auto* rr = ro.Add<UiRect>();
    rr->SetAnchors({0, 1}, {0, 1});
    rr->SetPivot({0, 1});
    rr->SetSizeDelta({40, 40});
    // The y value is negative because UI coordinates grow upwards; the square covers x from 100 to
    // 139 and y from 70 to 109.
    rr->SetAnchoredPosition({100, -70});
    auto* rounded = ro.Add<UiRoundedImage>();
    rounded->SetAllCornerRadii(15);
    Draw();

    // Half white over blue gives 0.5 * 255, about 128, in red and green, while blue stays at 255.
    EXPECT_TRUE(Near(At(10, 10), {128, 128, 255, 255}, 8)) << At(10, 10);
    EXPECT_TRUE(Near(At(10, 50), kWhite)) << At(10, 50);
    EXPECT_TRUE(Near(At(23, 50), kWhite)) << At(23, 50);
    EXPECT_TRUE(Near(At(27, 50), kBlue)) << At(27, 50);
    EXPECT_TRUE(Near(At(90, 50), kBlue)) << At(90, 50);
    // The rounded square: its middle is white, its very corner is cut away.
    EXPECT_TRUE(Near(At(120, 90), kWhite)) << At(120, 90);
    // The corner's circle is centred at (115, 85) with radius 15. This pixel is about 20 away from
    // there, so it is cut off, while (120, 71) is past the curve on the straight top edge.
    EXPECT_TRUE(Near(At(101, 71), kBlue)) << At(101, 71);
    EXPECT_TRUE(Near(At(120, 71), kWhite)) << At(120, 71);
}

TEST_F(GlRendererTest, TextIsDrawnInItsRectangle) {
    MainCamera();
    Canvas& canvas = PixelCanvas();
    auto& o = Make("Label", &canvas.transform());
    auto* r = o.Add<UiRect>();
    r->SetAnchors({0, 1}, {0, 1});
    r->SetPivot({0, 1});
    r->SetSizeDelta({150, 30});
    auto* text = o.Add<UiText>();
    text->SetText("HHHHHHH");
    text->SetFontSize(24);
    text->SetColor(Color::White());
    Draw();
    int lit = 0, litBelow = 0;
    // The background has no red, so a high red value marks the white text. Row 30 is the first
    // below the rectangle, and the counts are split there.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (At(x, y).r > 128) (y < 30 ? lit : litBelow)++;
    EXPECT_GT(lit, 100);
    EXPECT_EQ(litBelow, 0);

    // An empty text, or one hidden by alpha, draws nothing.
    text->SetAlpha(0);
    Draw();
    lit = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < width; ++x) lit += At(x, y).r > 128;
    EXPECT_EQ(lit, 0);
}

TEST_F(GlRendererTest, WorldCanvasesFaceTheCameraInTheScene) {
    MainCamera();
    auto& o = Make("Bar canvas");
    auto* canvas = o.Add<Canvas>();
    canvas->SetMode(CanvasMode::WorldSpace);
    // In world space the size is in scene units, not pixels.
    canvas->rect()->SetSizeDelta({1, 1});
    // Made as an overlay, the canvas was placed on the screen: bring it into the scene.
    o.transform().SetPosition({0, 0, 0});
    o.transform().SetLocalScale({1, 1, 1});
    // Turned edge-on to the camera; still drawn facing it.
    o.transform().SetEulerAngles({0, 90, 0});
    auto& bar = Make("Bar", &o.transform());
    bar.Add<UiRect>()->SetSizeDelta({1, 0.5f});
    bar.Add<UiImage>()->SetColor(Color::White());
    Draw();
    // There is no FrontLight yet, and full white is still expected: the canvas does not depend on
    // scene lighting.
    EXPECT_TRUE(Near(Centre(), kWhite)) << Centre();
    // The bar reaches a quarter unit above the centre, roughly 6 pixels at the scale of the cube
    // test, so 15 pixels up is background.
    EXPECT_TRUE(Near(At(width / 2, height / 2 - 15), kBlue)) << At(width / 2, height / 2 - 15);

    // Behind a cube, the depth test hides it.
    FrontLight();
    // At z = -2 the cube stands between the camera at -5 and the canvas at 0.
    Cube(Color::Red(), {0, 0, -2});
    Draw();
    EXPECT_TRUE(IsRed(Centre())) << Centre();
}

TEST_F(GlRendererTest, AWorldCanvasTextAboveItsCentreIsDrawn) {
    MainCamera();
    auto& o = Make("Label canvas");
    auto* canvas = o.Add<Canvas>();
    canvas->SetMode(CanvasMode::WorldSpace);
    canvas->rect()->SetSizeDelta({200, 200});
    o.transform().SetPosition({0, 0, 0});
    o.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto& label = Make("Label", &o.transform());
    auto* r = label.Add<UiRect>();
    r->SetSizeDelta({200, 40});
    r->SetAnchoredPosition({0, 50});  // wholly above the canvas's centre
    auto* text = label.Add<UiText>();
    text->SetText("HHHH");
    text->SetFontSize(30);
    text->SetColor(Color::White());
    Draw();
    int above = 0, below = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (At(x, y).r > 128) (y < height / 2 ? above : below)++;
    EXPECT_GT(above, 10);
    EXPECT_EQ(below, 0);
}

TEST_F(GlRendererTest, SpritesParticlesTrailsAndWorldTextAreDrawn) {
    MainCamera(Color::Black());
    auto& s = Make("Sprite");
    auto* sprite = s.Add<SpriteView>();
    sprite->color = Color::Green();
    Draw();
    // No image was set on the sprite, so a plain quad in its own colour is expected.
    EXPECT_TRUE(Near(Centre(), {0, 255, 0, 255})) << Centre();
    // Each kind is hidden before the next is tested, as they all cross the screen's centre.
    s.SetActive(false);

    auto& p = Make("Particles");
    auto* effect = p.Add<ParticleEffect>();
    effect->playOnStart = false;
    effect->startSize = {1, 1};
    effect->startSpeed = {0, 0};
    effect->shape = ParticleShape::Point;
    effect->startLifetime = {10, 10};
    // Exactly one particle: automatic play is off, zero speed and the point shape keep it at the
    // origin, and a lifetime of 10 outlasts the drawing.
    effect->Emit(1);
    Draw();
    // Round particles: bright in the middle, nothing in the quad's corners.
    EXPECT_GT(Centre().r, 200) << Centre();
    EXPECT_LT(At(width / 2 + 9, height / 2 + 9).r, 10);
    p.SetActive(false);

    auto& t = Make("Trail");
    t.transform().SetPosition({-1, 0, 0});
    auto* trail = t.Add<TrailEffect>();
    trail->startWidth = trail->endWidth = 0.4f;
    trail->startColor = trail->endColor = Color::Red();
    trail->minVertexDistance = 0.05f;
    // Moves from x = -1 to 1 in steps of 0.1, longer than the minimum vertex distance of 0.05. A
    // frame runs after each step because the trail has to see the positions in between.
    for (int i = 0; i <= 20; ++i) {
        t.transform().SetPosition({-1 + 0.1f * float(i), 0, 0});
        Frames(1);
    }
    Draw();
    EXPECT_TRUE(IsRed(Centre())) << Centre();
    // The trail is 0.2 units thick on each side, about 5 pixels, so 10 pixels up is black.
    EXPECT_TRUE(Near(At(width / 2, height / 2 - 10), {0, 0, 0, 255})) << At(width / 2, height / 2 - 10);
    t.SetActive(false);

    auto& w = Make("Label");
    auto* label = w.Add<WorldText>();
    label->SetText("MMMM");
    label->SetFontSize(10);
    label->SetCharacterSize(0.1f);
    Draw();
    int lit = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) lit += At(x, y).r > 128;
    EXPECT_GT(lit, 30);
}

TEST_F(GlRendererTest, DebugShapesShowOnlyWithTheDebugSwitch) {
    MainCamera();
    Debug::DrawSphere({0, 0, 0}, 0.5f, Color::Yellow());
    Draw();
    EXPECT_TRUE(Near(Centre(), kBlue)) << Centre();

    RenderSystem::Get().SetDebugDraw(true);
    // Submitted again after the switch is on, since the first sphere belonged to an earlier frame.
    Debug::DrawSphere({0, 0, 0}, 0.5f, Color::Yellow());
    Debug::DrawLine({-3, -1, 0}, {3, -1, 0}, Color::Red());
    Draw();
    // The engine's yellow in bytes; it is not full red plus full green.
    EXPECT_TRUE(Near(Centre(), {255, 235, 4, 255})) << Centre();
    bool lineSeen = false;
    // The line lies at y = -1, below the centre, so the column is searched downwards. The yellow
    // sphere is not mistaken for it, as IsRed refuses high green.
    for (int y = height / 2 + 5; y < height; ++y) lineSeen |= IsRed(At(width / 2, y));
    EXPECT_TRUE(lineSeen);
    // Shapes of one frame are gone in the next.
    Draw();
    EXPECT_TRUE(Near(Centre(), kBlue)) << Centre();
}

TEST_F(GlRendererTest, F1TogglesTheInspectorAndBackQuoteTheConsole) {
    MainCamera();
    Draw();
    Pixel before = At(30, 30);
    EXPECT_FALSE(renderer->inspector().IsOpen());

    // A tap is down in one frame and up in the next: one toggle.
    InputScript::Get().Tap(Key::F1);
    Draw(2);
    EXPECT_TRUE(renderer->inspector().IsOpen());
    EXPECT_FALSE(Near(At(30, 30), before)) << "the inspector window covers the corner";
    InputScript::Get().Tap(Key::F1);
    Draw(2);
    EXPECT_FALSE(renderer->inspector().IsOpen());
    EXPECT_TRUE(Near(At(30, 30), before)) << At(30, 30);

    // Settings without an entry code, whatever content folder the working directory offers.
    Services::SetSettings(std::make_unique<ServicesSettings>());
    EXPECT_FALSE(renderer->consoleShown());
    InputScript::Get().Tap(Key::BackQuote);
    Draw(2);
    EXPECT_TRUE(renderer->consoleShown());
    EXPECT_TRUE(Services::Console().IsOpen());
    InputScript::Get().Tap(Key::BackQuote);
    Draw(2);
    EXPECT_FALSE(renderer->consoleShown());
}

TEST_F(GlRendererTest, NoCameraGivesABlackScreenWithTheUi) {
    Panel(PixelCanvas(), {0, 0}, {20, 20}, Color::White());
    Draw();
    // Without a camera there is no background colour to use, and the overlay canvas is drawn all
    // the same.
    EXPECT_TRUE(Near(Centre(), {0, 0, 0, 255})) << Centre();
    EXPECT_TRUE(Near(At(5, 5), kWhite)) << At(5, 5);
}

TEST_F(GlRendererTest, DestroyedRenderTargetsAndTheirViewsAreDropped) {
    MainCamera();
    auto target = std::make_unique<RenderTarget>();
    auto& o = Make("Fx camera");
    auto* fx = o.Add<Camera>();
    fx->SetTargetTexture(target.get());
    Canvas& canvas = PixelCanvas();
    auto& panel = Make("Picture", &canvas.transform());
    panel.Add<UiRect>()->SetSizeDelta({20, 20});
    auto* picture = panel.Add<UiTexture>();
    picture->SetTexture(target.get());
    // The first frame uses the live target, so the reset below destroys one that has already been
    // drawn with.
    Draw();
    target.reset();
    // Both hold dead handles now: the frame draws on, without the picture.
    Draw();
    EXPECT_EQ(fx->targetTexture(), nullptr);
    // This rectangle keeps its initial anchors and lies across the centre, unlike the corner
    // panels of the other tests.
    EXPECT_TRUE(Near(Centre(), kWhite)) << "an untextured picture is a plain rectangle";
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

}  // namespace

namespace {

// A notice is drawn over the game at the screen's centre, in light text on a dark box, and goes
// when it is cleared; the corners keep the scene.
TEST_F(GlRendererTest, ANoticeIsDrawnOverTheSceneUntilCleared) {
    MainCamera();
    Draw();
    const std::vector<uint8_t> blank = pixels;
    auto differing = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
                if (std::abs(int(pixels[i]) - int(blank[i])) + std::abs(int(pixels[i + 1]) - int(blank[i + 1])) +
                        std::abs(int(pixels[i + 2]) - int(blank[i + 2])) > 60)
                    ++n;
            }
        return n;
    };

    RenderSystem::Get().SetNotice("The game cannot start.\nScenes/Boot.json: /objects/0: no type 'X'");
    Draw(3);  // the box measures its text in its first frame
    const int middle = differing(width / 4, height / 3, width * 3 / 4, height * 2 / 3);
    EXPECT_GT(middle, (width / 2) * (height / 3) / 3) << "the box and its text cover the middle";
    // Light text: some pixels of the middle are much brighter than the dark box around them.
    int bright = 0;
    for (int y = height / 3; y < height * 2 / 3; ++y)
        for (int x = width / 4; x < width * 3 / 4; ++x)
            if (At(x, y).r > 180 && At(x, y).g > 150) ++bright;
    EXPECT_GT(bright, 10);
    EXPECT_EQ(differing(0, 0, 4, 4), 0) << "the corners show the scene";

    RenderSystem::Get().SetNotice("");
    Draw();
    EXPECT_EQ(differing(0, 0, width, height), 0);
}

}  // namespace
