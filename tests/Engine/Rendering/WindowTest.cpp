/*
 * Tests the real window from both ends: platform events pushed into the SDL queue must arrive in
 * the input system and the screen size, and a complete run must draw, save a screenshot and quit.
 * Events take two steps to become visible, PollEvents to collect them and then a frame in which
 * the input state is updated. The windows are hidden, and tests skip themselves where no OpenGL
 * context can be made.
 */
#include "Engine/Rendering/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "Engine/Core/Register.h"
#include "Engine/Input/Input.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/MeshView.h"
#include "Engine/Rendering/RenderSystem.h"
#include "Engine/UI/Screen.h"
#include "PngReader.h"
#include "Support/EngineFixture.h"
#include "Support/TempDir.h"

using namespace Engine;

namespace {

// Counts in static members, so a test can read the totals without holding on to the component.
struct QuitCounter : Component {
    static inline int quits = 0;
    static inline int frames = 0;
    void OnFrame() override { ++frames; }
    void OnQuit() override { ++quits; }
};

class WindowTest : public TestSupport::EngineTest {
protected:
    // Static counters outlive a test, so they are cleared before each one.
    void SetUp() override {
        QuitCounter::quits = 0;
        QuitCounter::frames = 0;
    }
    static WindowOptions Hidden(int w = 120, int h = 90) {
        WindowOptions o;
        o.width = w;
        o.height = h;
        o.hidden = true;
        o.vsync = false;
        return o;
    }
    // A failed assertion here leaves this helper but not the calling test, which carries on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
};

TEST_F(WindowTest, PlatformEventsReachTheInputSystemAndTheScreen) {
    std::string error;
    auto window = Window::Open(Hidden(), &error);
    if (!window) GTEST_SKIP() << "No OpenGL 3.3 context on this machine: " << error;
    // Opening the window may queue events of its own; they are collected and dropped so that the
    // test sees just the ones it pushes.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The events below carry this id, which ties them to the window under test.
    Uint32 id = SDL_GetWindowID(static_cast<SDL_Window*>(window->sdlWindow()));
    Screen::SetSize(120, 90);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = id;
    key.key.keysym.scancode = SDL_SCANCODE_F1;
    Push(key);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.windowID = id;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.x = 10;
    button.button.y = 20;
    Push(button);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = id;
    wheel.wheel.y = 2;
    Push(wheel);
    EXPECT_TRUE(window->PollEvents());
    Frames(1);
    EXPECT_TRUE(Input::KeyPressed(Key::F1));
    EXPECT_TRUE(Input::Pressed(0));
    // Window pixels count from the top; the screen's from the bottom.
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 90 - 20));
    EXPECT_EQ(Input::Wheel().y, 2);

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.windowID = id;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 300;
    resize.window.data2 = 200;
    Push(resize);
    // A copy of the F1 press, so scancode and window match and the release belongs to the same
    // key.
    SDL_Event up = key;
    up.type = SDL_KEYUP;
    Push(up);
    EXPECT_TRUE(window->PollEvents());
    Frames(1);
    EXPECT_EQ(Screen::Size(), Vec2(300, 200));
    EXPECT_TRUE(Input::KeyReleased(Key::F1));

    // An event filter (the debug UI) can keep events from the game.
    window->SetEventFilter([](const void* e) { return static_cast<const SDL_Event*>(e)->type == SDL_KEYDOWN; });
    key.key.keysym.scancode = SDL_SCANCODE_A;
    Push(key);
    EXPECT_TRUE(window->PollEvents());
    Frames(1);
    EXPECT_FALSE(Input::KeyHeld(Key::A));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // False tells the caller to stop its loop.
    EXPECT_FALSE(window->PollEvents());
}

TEST_F(WindowTest, RunDrawsFramesWritesTheScreenshotAndQuits) {
    auto& cam = Make("Camera");
    cam.transform().SetPosition({0, 0, -3});
    auto* c = cam.Add<Camera>();
    c->SetMain(true);
    c->SetClear(CameraClear::SolidColor);
    c->SetBackgroundColor({0, 0, 1, 1});
    Make("Light").Add<Light>()->transform().SetForward({0, 0, 1});
    Make("Cube").Add<MeshView>()->material().color = Color::Red();
    Make("Counter").Add<QuitCounter>();

    TestSupport::TempDir dir;
    WindowRunOptions options;
    // The size is even in both directions and differs from the default of Hidden(), so the screen
    // and image checks below prove that this option was used.
    options.window = Hidden(200, 150);
    options.frames = 4;
    options.fixedStep = 1.0 / 60;
    options.screenshot = (dir.path() / "shot.png").string();
    int code = Window::Run(*app, options);
    // Code 1 is a reason to skip only together with the logged message; without it the assertion
    // below fails the test.
    if (code == 1 && log.Count(LogLevel::Error, "No window") > 0) GTEST_SKIP() << "No OpenGL 3.3 context on this machine";
    ASSERT_EQ(code, 0);

    EXPECT_EQ(QuitCounter::frames, 4);
    EXPECT_EQ(QuitCounter::quits, 1);
    EXPECT_TRUE(app->IsQuitting());
    EXPECT_EQ(Screen::Size(), Vec2(200, 150));
    EXPECT_NE(RenderSystem::Get().nullBackend(), nullptr) << "the GL backend leaves with its window";
    EXPECT_EQ(log.Count(LogLevel::Info, "Rendering with"), 1);

    TestSupport::PngImage img = TestSupport::ReadPng(options.screenshot);
    ASSERT_EQ(img.error, "");
    ASSERT_EQ(img.width, 200);
    ASSERT_EQ(img.height, 150);
    // Rows run from top to bottom with 4 bytes per pixel, so index 0 is red and index 2 is blue.
    auto px = [&](int x, int y) { return &img.rgba[(size_t(y) * 200 + size_t(x)) * 4]; };
    // The centre must show the lit red cube, and the corner the blue clear colour. The cube's red
    // depends on the lighting, hence a loose limit, while the background has to match exactly.
    EXPECT_GT(px(100, 75)[0], 150);
    EXPECT_LT(px(100, 75)[2], 40);
    EXPECT_EQ(px(3, 3)[2], 255);
    EXPECT_EQ(px(3, 3)[0], 0);
}

TEST_F(WindowTest, RunReportsAScreenshotItCannotWrite) {
    TestSupport::TempDir dir;
    WindowRunOptions options;
    options.window = Hidden();
    options.frames = 1;
    options.fixedStep = 1.0 / 60;
    // The parent folder does not exist, so the window and the frame succeed and just the writing
    // fails.
    options.screenshot = (dir.path() / "no such folder" / "shot.png").string();
    int code = Window::Run(*app, options);
    if (code == 1) GTEST_SKIP() << "No OpenGL 3.3 context on this machine";
    // The exit code tells the cases apart: 0 for success, 1 when no window could be opened, 2 when
    // the screenshot could not be written.
    EXPECT_EQ(code, 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "Screenshot"), 1);
}

}  // namespace

ENGINE_REGISTER(QuitCounter, Engine::Component)
