// hello: the smallest program on Tarn. A cube spins by a component of its own, a tween grows it,
// and a UI button is clicked by scripted input; after the frames it prints what happened and
// exits non-zero if any of it did not. It runs headless, driving the frames itself as the tests do.
//
//     hello [--frames N] [--headless]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Engine/Core/Register.h"
#include "Engine/Engine.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Rendering/MeshView.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiButton.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"

namespace {

// Turns its object about the world's up axis at a steady rate of game time.
class Spinner : public Engine::Component {
public:
    float degreesPerSecond = 90;
    float turned = 0;

    void OnFrame() override {
        const float step = degreesPerSecond * Engine::Time::Delta();
        transform().Turn({0, step, 0}, Engine::Space::World);
        turned += step;
    }
};

int Usage(const char* message) {
    std::fprintf(stderr, "hello: %s\nusage: hello [--frames N] [--headless]\n", message);
    return 2;
}

int Failed(const char* what) {
    std::fprintf(stderr, "hello: %s\n", what);
    return 1;
}

}  // namespace

// Registered like every component type, so the engine can create and look it up by type.
ENGINE_REGISTER(Spinner, Engine::Component)

int main(int argc, char** argv) {
    int frames = 120;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 4 || n > 1000000) return Usage("--frames: needs a whole number from 4 on");
            frames = static_cast<int>(n);
        } else if (std::strcmp(argv[i], "--headless") == 0) {
            // The only way it runs.
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: hello [--frames N] [--headless]\n");
            return 0;
        } else {
            return Usage((std::string("not expected: ") + argv[i]).c_str());
        }
    }

    Engine::Application app;
    Engine::Scene& scene = app.ActiveScene();

    auto& cube = scene.Create("Cube");
    cube.Add<Engine::MeshView>()->mesh = Engine::PrimitiveShape::Cube;
    auto* spinner = cube.Add<Spinner>();
    // Grows to twice its size over the first second, with the engine's default ease.
    const Engine::Tweening::Tween grow = Engine::Tweening::Scale(cube.transform(), 2.0f, 1.0f);

    auto& canvasObject = scene.Create("Canvas");
    canvasObject.Add<Engine::Canvas>();
    auto& buttonObject = scene.Create("Button", &canvasObject.transform());
    auto* rect = buttonObject.Add<Engine::UiRect>();
    rect->SetAnchors({0.5f, 0.1f}, {0.5f, 0.1f});
    rect->SetSizeDelta({240, 80});
    buttonObject.Add<Engine::UiImage>();  // what the pointer's ray cast hits
    int clicks = 0;
    auto* button = buttonObject.Add<Engine::UiButton>();
    button->onClick.runtime.Add(static_cast<const void*>(button), [&clicks] {
        ++clicks;
        std::printf("button clicked at frame %lld\n", static_cast<long long>(Engine::Time::FrameIndex()));
    });

    // Lay the canvas out, then click the middle of the button halfway through the run.
    app.TickFrames(1);
    Engine::InputScript::Get().Wait(frames / 2 - 1).Click(rect->ScreenRect().center());

    app.TickFrames(frames - 1);

    // How far the cube's rotation is from the turn the spinner counted: none when it really turned.
    const Engine::Quat counted = Engine::Quat::FromAxisAngle(Engine::Vec3::Up(), spinner->turned);
    const float off = Engine::Quat::Angle(counted, cube.transform().rotation());
    const float scale = cube.transform().localScale().x;
    std::printf("frames %d: cube turned %.1f degrees (its rotation %.2f degrees off that), tween scale %.3f%s, "
                "%d click(s)\n",
                frames, spinner->turned, off, scale, grow.IsComplete() || !grow.IsActive() ? " (done)" : "",
                clicks);
    if (spinner->turned <= 0 || off > 0.5f) return Failed("the cube did not turn");
    if (scale <= 1.0f) return Failed("the tween did not grow the cube");
    if (clicks != 1) return Failed("the button was not clicked once");
    return 0;
}
