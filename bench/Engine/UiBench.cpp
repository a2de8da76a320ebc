// The UI's share of a frame: units each with a world-space health bar (a canvas, a group, a
// slider and two images that do not take the pointer) under a HUD of overlay buttons, with the
// mouse moving every frame. Compare with BM_UnitsWithoutUi of the same run.
#include <benchmark/benchmark.h>

#include "Engine/Engine.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/PointerSystem.h"
#include "Engine/UI/UiButton.h"
#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiSlider.h"

namespace {

using namespace Engine;

// Measures whole application frames with and without UI over the same walking units, and a single
// pointer cast on its own. Walker carries its unit round a circle of radius 10, so the bar
// parented to it has to follow every frame. The frame benchmarks build their scene, run one
// untimed tick and hand over to RunFrames, which moves the pointer before each tick.
class Walker : public Component {
public:
    float phase = 0;
    void OnFrame() override {
        phase += 0.01f;
        transform().SetPosition({std::sin(phase) * 10, 0, std::cos(phase) * 10});
    }
};

void BuildUnits(Scene& scene, int units, bool bars) {
    for (int i = 0; i < units; ++i) {
        SceneObject& unit = scene.Create("Unit");
        // Starting phases one radian apart spread the units round the circle instead of stacking
        // them.
        unit.Add<Walker>()->phase = float(i);
        if (!bars) continue;
        SceneObject& bar = scene.Create("Bar", &unit.transform());
        bar.Add<Canvas>()->SetMode(CanvasMode::WorldSpace);
        bar.Add<UiGroup>();
        bar.transform().SetLocalPosition({0, 2, 0});
        bar.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        // At a scale of 0.01 the 100 x 10 rect measures 1 x 0.1 world units. The UiRect is fetched
        // without an explicit Add, so the object must already have one by this point.
        bar.Get<UiRect>()->SetSizeDelta({100, 10});
        SceneObject& back = scene.Create("Back", &bar.transform());
        back.Add<UiImage>()->SetRaycastTarget(false);
        SceneObject& fill = scene.Create("Fill", &bar.transform());
        fill.Add<UiImage>()->SetRaycastTarget(false);
        auto* slider = bar.Add<UiSlider>();
        slider->SetFillRect(fill.Get<UiRect>());
        slider->SetValue(0.5f);
    }
}

void BuildHud(Scene& scene, int buttons) {
    SceneObject& hud = scene.Create("Hud");
    hud.Add<Canvas>();
    for (int i = 0; i < buttons; ++i) {
        SceneObject& b = scene.Create("Button", &hud.transform());
        auto* r = b.Add<UiRect>();
        r->SetAnchors({0, 0}, {0, 0});
        // Ten buttons a row, 70 apart and 60 wide, leave gaps of 10; button 23 is placed at (250,
        // 180).
        r->SetAnchoredPosition({float(i % 10) * 70 + 40, float(i / 10) * 70 + 40});
        r->SetSizeDelta({60, 60});
        b.Add<UiImage>();
        b.Add<UiButton>();
    }
}

void RunFrames(benchmark::State& state, Application& app) {
    InputScript& script = InputScript::Get();
    float x = 0;
    for (auto _ : state) {
        // Sweeps x in steps of 3 up to 702, then back to 0, so the pointer changes place on each
        // frame.
        x = x > 700 ? 0 : x + 3;
        script.MoveTo({x, 300});
        app.Tick(1.0 / 60);
    }
    // kIsRate divides the frame count by the elapsed seconds and kInvert takes the reciprocal:
    // 2,000 frames in 1 s give 0.0005 s, which the console prints as 500u.
    state.counters["us_per_frame"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_UnitsWithBarsAndHud(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    Application app;
    Scene& scene = app.ActiveScene();
    scene.Create("Camera").Add<Camera>()->SetMain(true);
    BuildUnits(scene, int(state.range(0)), true);
    BuildHud(scene, 100);
    app.Tick(1.0 / 60);
    RunFrames(state, app);
}
BENCHMARK(BM_UnitsWithBarsAndHud)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Same camera, units and pointer sweep but no bars or HUD, so subtracting its time at the same
// unit count leaves the UI's share.
void BM_UnitsWithoutUi(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    Application app;
    Scene& scene = app.ActiveScene();
    scene.Create("Camera").Add<Camera>()->SetMain(true);
    BuildUnits(scene, int(state.range(0)), false);
    app.Tick(1.0 / 60);
    RunFrames(state, app);
}
BENCHMARK(BM_UnitsWithoutUi)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// One pointer ray cast over the HUD and the bars (CastAll as a component would call it).
void BM_CastAll(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    Application app;
    Scene& scene = app.ActiveScene();
    scene.Create("Camera").Add<Camera>()->SetMain(true);
    BuildUnits(scene, int(state.range(0)), true);
    BuildHud(scene, 100);
    app.Tick(1.0 / 60);
    std::vector<PointerHit> hits;
    PointerSystem& ps = PointerSystem::Get();
    for (auto _ : state) {
        // No tick runs between casts, so each one meets the same scene.
        ps.CastAll({75, 75}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_CastAll)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
