#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math/Vec2.h"

namespace Engine {

class Application;
class Window;

struct WindowOptions {
    std::string title = "Tarn";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool hidden = false;
    // Use SDL's offscreen video driver (EGL, no display needed). Chosen by itself when neither
    // DISPLAY nor WAYLAND_DISPLAY is set and SDL_VIDEODRIVER does not name a driver.
    bool offscreen = false;
    bool vsync = true;
};

struct WindowRunOptions {
    WindowOptions window;
    // Stop after this many frames; 0 runs until the window is closed or the game quits.
    int frames = 0;
    // Write the last frame as a PNG to this file (needs frames > 0).
    std::string screenshot;
    // Seconds of real time per frame instead of the clock (0: the clock). Frames then follow
    // one another without pacing, so runs repeat exactly.
    double fixedStep = 0;
    // Called before every frame, after the platform's events; returning false ends the loop
    // (a scripted player drives the game this way).
    std::function<bool()> beforeFrame;
    // Called after every frame is drawn, before it is shown: the frame's pixels can be read
    // (Window::ReadPixels) here. Returning false ends the loop after this frame, before the
    // `frames` limit and its screenshot.
    std::function<bool(const Window&)> afterFrame;
};

// A desktop window with an OpenGL 3.3 core context, the platform end of the engine: it turns
// SDL's events into Input::Feed* calls and window sizes into the screen size.
class Window {
public:
    // Null, with the reason in `error`, when no window or no OpenGL 3.3 context can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window's size in screen points, and the drawable in pixels.
    Vec2 size() const;
    Vec2 drawableSize() const;
    const char* videoDriver() const;
    // GL_RENDERER and GL_VERSION of the context.
    std::string rendererName() const;
    std::string glVersion() const;

    // Handles the queued platform events: keys, mouse, fingers and the wheel go to the input
    // system, a new size to the input system (hence the screen). False once the window was
    // closed or the platform asked to quit.
    bool PollEvents();
    // Events are offered here first (the debug UI's input); returning true keeps them from
    // the game.
    void SetEventFilter(std::function<bool(const void* sdlEvent)> filter) { _filter = std::move(filter); }
    void MakeCurrent();
    void Present();
    // Sync to the display's refresh, where the platform can.
    void SetVsync(bool on);
    // The back buffer of the frame just drawn (before Present), 8-bit RGBA, rows top to bottom.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    void* sdlWindow() const { return _window; }

    // The game loop of a desktop build: opens a window, draws with the OpenGL backend, feeds
    // input, paces frames to Application::TargetFps() (the display's refresh when it is not
    // set) and calls app.Quit() when the window closes or the game quits. Returns 0, or 1 when
    // there is no window or context, 2 when the screenshot could not be written.
    // Without a display it renders offscreen (EGL with Mesa's llvmpipe); under Xvfb
    // (xvfb-run -a -s '-screen 0 800x600x24' ...) it uses the X server like a desktop.
    static int Run(Application& app, const WindowRunOptions& options);

private:
    Window() = default;
    void* _window = nullptr;   // SDL_Window
    void* _context = nullptr;  // SDL_GLContext
    bool _vsync = false;
    std::function<bool(const void*)> _filter;
};

}  // namespace Engine
