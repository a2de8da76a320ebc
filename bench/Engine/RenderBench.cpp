// Frame cost of the OpenGL backend: 2,000 lit primitives and a 200-element UI, drawn offscreen
// (SDL's offscreen driver when there is no display). Each iteration is one whole frame, the
// game's update included, finished on the device (glFinish), so the time is what a frame costs.
// TARN_RENDER_BENCH_PNG=file writes the last frame as a PNG to look at. BM_ScreenshotPng encodes
// such a frame as a screenshot is written.
#include <benchmark/benchmark.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/GlRenderer.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/MeshView.h"
#include "Engine/Rendering/Png.h"
#include "Engine/Rendering/RenderSystem.h"
#include "Engine/Rendering/Window.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiRoundedImage.h"
#include "Engine/UI/UiText.h"

using namespace Engine;

namespace {

// Each benchmark here builds a Rig, which owns the application, an optional hidden window and one
// fixed scene, and then times either whole application ticks or the PNG encoding of a single frame
// read back. The GL benchmarks must test rig.window first, because a failed open leaves the Rig
// without scene and renderer. Rig runs one tick of its own, so the work of the very first frame
// stays outside the timing. The null-backend run ticks the same scene, so the difference between
// the two frame times is the cost of drawing.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The fixed seed gives the same rotations, sizes and colours on each run. Adding, removing or
// reordering a Random call changes everything drawn after it, and so the scene being measured.
void BuildScene(Scene& scene) {
    Random::Seed(7);
    auto& cam = scene.Create("Camera");
    cam.transform().SetPosition({0, 30, -42});
    cam.transform().SetEulerAngles({35, 0, 0});
    auto* c = cam.Add<Camera>();
    c->SetMain(true);
    c->SetClear(CameraClear::SolidColor);
    c->SetBackgroundColor({0.35f, 0.6f, 0.85f, 1});
    c->SetFarClip(300);
    auto& sun = scene.Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.Add<Light>();

    // 2,000 primitives on a 50 x 40 grid, of four shapes and random colours.
    const PrimitiveShape shapes[] = {PrimitiveShape::Cube, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                                     PrimitiveShape::Cylinder};
    for (int i = 0; i < 2000; ++i) {
        auto& o = scene.Create("Unit");
        // Column and row of the grid: i = 123 gives x = 23, z = 2 and the position (-3.2, 0,
        // -6.8). The columns run from -40 to 38.4 and the rows from -10 to 52.4.
        int x = i % 50, z = i / 50;
        o.transform().SetPosition({float(x) * 1.6f - 40, 0, float(z) * 1.6f - 10});
        o.transform().SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
        o.transform().SetLocalScale(Vec3::One() * Random::Range(0.5f, 0.9f));
        auto* v = o.Add<MeshView>();
        // The shapes alternate from one object to the next, 500 of each.
        v->mesh = shapes[i % 4];
        // Braced initialisers are evaluated left to right, so the three draws reach red, green and
        // blue in a fixed order; as plain function arguments their order would be unspecified.
        v->material().color = {Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f), 1};
    }
    auto& ground = scene.Create("Ground");
    ground.transform().SetPosition({0, -0.5f, 20});
    ground.transform().SetLocalScale({120, 1, 120});
    auto* g = ground.Add<MeshView>();
    g->mesh = PrimitiveShape::Plane;
    g->material().color = {0.25f, 0.5f, 0.3f, 1};

    // 200 UI elements: panels, rounded buttons, filled bars and labels.
    auto& co = scene.Create("Canvas");
    auto* canvas = co.Add<Canvas>();
    canvas->SetReferenceResolution({kWidth, kHeight});
    for (int i = 0; i < 200; ++i) {
        auto& e = scene.Create("Element", &co.transform());
        auto* r = e.Add<UiRect>();
        r->SetAnchors({0, 0}, {0, 0});
        r->SetPivot({0, 0});
        // Ten columns by twenty rows: i = 57 gives col 7, row 5 and the position (377, 260). The
        // last element ends at 531 by 912, inside the 540 x 960 reference resolution.
        int col = i % 10, row = i / 10;
        r->SetSizeDelta({48, 36});
        r->SetAnchoredPosition({float(col) * 53 + 6, float(row) * 44 + 40});
        switch (i % 4) {
            case 0: e.Add<UiImage>()->SetColor({0.1f, 0.1f, 0.2f, 0.7f}); break;
            case 1: {
                auto* b = e.Add<UiRoundedImage>();
                b->SetAllCornerRadii(10);
                b->SetColor({1, 0.8f, 0.2f, 1});
                break;
            }
            case 2: {
                auto* bar = e.Add<UiImage>();
                bar->SetImageType(ImageType::Filled);
                // Only i = 2, 6, 10 and so on get here, so i % 8 is 2 or 6 and the bars split
                // evenly between the two fill methods.
                bar->SetFillMethod(i % 8 == 2 ? FillMethod::Horizontal : FillMethod::Radial360);
                // i is even here, so the amounts are 0.05, 0.25, 0.45, 0.65 and 0.85: no bar is
                // quite empty or full.
                bar->SetFillAmount(float(i % 10) / 10.0f + 0.05f);
                bar->SetColor({0.9f, 0.2f, 0.2f, 1});
                break;
            }
            default: {
                auto* t = e.Add<UiText>();
                t->SetText("Lv " + std::to_string(i));
                t->SetFontSize(18);
                t->SetAlignment(TextAlignment::MiddleCenter);
                break;
            }
        }
    }
}

struct Rig {
    std::unique_ptr<Application> app;
    std::unique_ptr<Window> window;
    // Not owned: the backend is moved into RenderSystem. It stays null without GL or when the
    // window fails to open.
    GlRenderer* renderer = nullptr;
    std::string error;

    explicit Rig(bool gl) {
        app = std::make_unique<Application>();
        if (gl) {
            WindowOptions o;
            o.width = kWidth;
            o.height = kHeight;
            o.hidden = true;
            o.vsync = false;
            window = Window::Open(o, &error);
            // Leaves with only the application made, so callers must not touch renderer or expect
            // a scene.
            if (!window) return;
            auto r = std::make_unique<GlRenderer>();
            // The raw pointer has to be taken before the move, which empties r.
            renderer = r.get();
            RenderSystem::Get().UseBackend(std::move(r));
        } else {
            RenderSystem::Get();
        }
        Screen::SetSize(kWidth, kHeight);
        BuildScene(app->ActiveScene());
        app->Tick(1.0 / 60);
    }
    // GL calls act on the current context, so the window's context is made current before the
    // backend is dropped, and the window outlives both. The explicit resets matter: window is
    // declared after app, so by default it would be destroyed first.
    ~Rig() {
        if (window) {
            window->MakeCurrent();
            RenderSystem::Get().UseBackend(nullptr);
        }
        app.reset();
        window.reset();
    }
};

void BM_RenderFrame_OpenGL(benchmark::State& state) {
    Rig rig(true);
    if (!rig.window) {
        state.SkipWithError(("no OpenGL 3.3 context: " + rig.error).c_str());
        // SkipWithError only marks the run as failed and does not leave the function; without the
        // return the code below would use a null window.
        return;
    }
    for (auto _ : state) {
        rig.app->Tick(1.0 / 60);
        glFinish();
        // Present is timed too; Rig turns vsync off so that the frame time is not tied to the
        // display's refresh.
        rig.window->Present();
    }
    state.SetLabel(rig.window->rendererName() + ", " + rig.window->videoDriver());
    state.counters["drawCalls"] = double(rig.renderer->drawCalls());
    state.counters["uiGraphics"] = double(rig.renderer->uiGraphics());
    if (const char* png = std::getenv("TARN_RENDER_BENCH_PNG")) {
        // The back buffer's content is undefined once it has been presented, so a fresh frame is
        // drawn for the read.
        rig.app->Tick(1.0 / 60);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        if (rig.window->ReadPixels(px, w, h)) Png::Write(png, w, h, px.data());
    }
}
BENCHMARK(BM_RenderFrame_OpenGL)->Iterations(300)->Unit(benchmark::kMillisecond);

// Writing a screenshot of that frame: the time to encode it and the file's size against the raw
// pixels (what a PNG of stored, uncompressed blocks holds, give or take 0.03 %).
void BM_ScreenshotPng(benchmark::State& state) {
    Rig rig(true);
    if (!rig.window) {
        state.SkipWithError(("no OpenGL 3.3 context: " + rig.error).c_str());
        return;
    }
    rig.app->Tick(1.0 / 60);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!rig.window->ReadPixels(px, w, h)) {
        state.SkipWithError("cannot read the frame back");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        // The output vector is made and freed in each iteration, so its allocation is part of the
        // measured time.
        std::vector<uint8_t> file = Png::Encode(w, h, px.data());
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    // Four bytes per pixel plus the one filter byte PNG puts before each row: 540 x 960 gives
    // 2,074,560.
    const double raw = double(size_t(w) * size_t(h) * 4 + size_t(h));
    state.counters["bytes"] = double(bytes);
    state.counters["rawBytes"] = raw;
    state.counters["rawPerByte"] = bytes ? raw / double(bytes) : 0;
}
BENCHMARK(BM_ScreenshotPng)->Iterations(20)->Unit(benchmark::kMillisecond);

// The same frames with the null backend: what the game's update costs without drawing.
void BM_RenderFrame_NullBackend(benchmark::State& state) {
    Rig rig(false);
    for (auto _ : state) rig.app->Tick(1.0 / 60);
}
// The same iteration count as the OpenGL run, so both cover the same five seconds of game time.
BENCHMARK(BM_RenderFrame_NullBackend)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
