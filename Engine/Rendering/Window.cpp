/*
 * Opens an SDL window with an OpenGL 3.3 core context, turns SDL events into engine input and runs
 * the main loop. Run joins these parts: it opens the window, gives the renderer to the render
 * system, then for each frame polls events, sets the framebuffer size, ticks the application and
 * presents. Code that reads a finished frame has to run between the tick and Present. Teardown
 * goes in reverse, with the renderer released before the context and the window.
 */
#include "Engine/Rendering/Window.h"

#include <SDL.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Engine/Core/Application.h"
#include "Engine/Input/Input.h"
#include "Engine/Log/Log.h"
#include "Engine/Rendering/GlRenderer.h"
#include "Engine/Rendering/Png.h"
#include "Engine/Rendering/RenderSystem.h"
#include "Engine/UI/Screen.h"

namespace Engine {

namespace {
SDL_Window* Sdl(void* w) { return static_cast<SDL_Window*>(w); }

// Maps by physical key position, not by the character typed, so bindings stay in place across
// keyboard layouts. The range cases need both enums to list those keys without gaps: the scancode
// of C lies 2 past A, so it becomes Key::A + 2.
Key KeyOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return Key(int(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return Key(int(Key::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (s - SDL_SCANCODE_F1));
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) return Key(int(Key::Keypad1) + (s - SDL_SCANCODE_KP_1));
    switch (s) {
        // Zero stands apart because SDL places it after 9, not before 1; the keypad does the same.
        case SDL_SCANCODE_0: return Key::Alpha0;
        case SDL_SCANCODE_KP_0: return Key::Keypad0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
        case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
        case SDL_SCANCODE_GRAVE: return Key::BackQuote;
        case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS: return Key::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS: return Key::KeypadMinus;
        case SDL_SCANCODE_KP_MULTIPLY: return Key::KeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE: return Key::KeypadDivide;
        case SDL_SCANCODE_KP_PERIOD: return Key::KeypadPeriod;
        default: return Key::None;
    }
}

// SDL numbers the middle button before the right one, while the engine's order here is left,
// right, middle. Other buttons give -1, which PollEvents drops.
int MouseButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// An explicit option wins, then a driver named in the environment. Failing both, a session with
// neither an X nor a Wayland display goes offscreen. Variables that are set but empty count as
// unset.
bool WantsOffscreen(const WindowOptions& options) {
    if (options.offscreen) return true;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return false;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(display && *display) && !(wayland && *wayland);
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    auto fail = [error](std::string why) -> std::unique_ptr<Window> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // The hint is read when the video subsystem starts, so it has to come before the init call and
    // is pointless once video is running.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && WantsOffscreen(options)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL video: ") + SDL_GetError());
    // Created only after the init succeeded, because the destructor gives back one reference to
    // the video subsystem. From here on, dropping the object cleans up after a failure.
    std::unique_ptr<Window> w(new Window());

    // The context attributes must be set before the window is created, as SDL uses them to choose
    // its pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Sizes of zero or less are raised to 1.
    int width = std::max(1, options.width), height = std::max(1, options.height);
    w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags);
    if (!w->_window) {
        // The message is built before the window object is dropped, since the SDL calls in its
        // destructor could replace the error text.
        std::string why = std::string("SDL window (") + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no driver") +
                          "): " + SDL_GetError();
        w.reset();
        return fail(why);
    }
    w->_context = SDL_GL_CreateContext(Sdl(w->_window));
    if (!w->_context) {
        std::string why = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        w.reset();
        return fail(why);
    }
    SDL_GL_MakeCurrent(Sdl(w->_window), w->_context);
    // The swap interval belongs to the current context, so this has to follow MakeCurrent.
    w->SetVsync(options.vsync);
    return w;
}

// The context goes before its window, and the subsystem last. The tests cover an object whose
// window or context could not be created.
Window::~Window() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(Sdl(_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Size in window units, the ones mouse events use; on a high-DPI display this can be less than the
// size in pixels.
Vec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(Sdl(_window), &w, &h);
    return {float(w), float(h)};
}

// Size in pixels, for the framebuffer and for reading it back. A window of 800 x 600 units on a
// display with scale 2 can have 1600 x 1200.
Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Sdl(_window), &w, &h);
    return {float(w), float(h)};
}

const char* Window::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

std::string Window::rendererName() const {
    // Needs a current context; a null answer becomes an empty string. The same holds for the
    // version below.
    const auto* s = glGetString(GL_RENDERER);
    return s ? reinterpret_cast<const char*>(s) : "";
}

std::string Window::glVersion() const {
    const auto* s = glGetString(GL_VERSION);
    return s ? reinterpret_cast<const char*>(s) : "";
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(Sdl(_window), static_cast<SDL_GLContext>(_context)); }

void Window::Present() { SDL_GL_SwapWindow(Sdl(_window)); }

void Window::SetVsync(bool on) {
    // Adaptive sync first; plain sync where the driver has no adaptive mode.
    _vsync = on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    // When turning sync off, _vsync is already false, as the short-circuit above made no SDL call.
    if (!on) SDL_GL_SetSwapInterval(0);
}

// Empties the whole queue even after a close request, so the input of that last round still
// arrives. Returns false if the window should close.
bool Window::PollEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        // Window events carry an id, and those of other windows are ignored.
        if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(Sdl(_window))) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Input::FeedWindowSize(e.window.data1, e.window.data2);
        }
        // The filter comes after the close and resize handling, so it can keep input from the
        // engine but cannot hide those two.
        if (_filter && _filter(&e)) continue;
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat sends further key-down events while a key is held; only the real
                // press and release are passed on.
                if (e.key.repeat) break;
                Key k = KeyOf(e.key.keysym.scancode);
                if (k != Key::None) Input::FeedKey(k, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_MOUSEMOTION:
                // Touches arrive as fingers too; their mouse copies would count twice.
                if (e.motion.which != SDL_TOUCH_MOUSEID) Input::FeedMouseMotion(float(e.motion.x), float(e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int b = MouseButtonOf(e.button.button);
                if (b >= 0 && e.button.which != SDL_TOUCH_MOUSEID)
                    Input::FeedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, float(e.button.x), float(e.button.y));
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // With flipped ("natural") scrolling SDL reports the opposite sign; turning it
                // back gives one direction on every setup.
                float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::FeedWheel(sign * float(e.wheel.x), sign * float(e.wheel.y));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window.
                Vec2 s = size();
                // In a window 800 units wide, a finger at 0.25 lands at x = 200, the same units as
                // the mouse.
                float x = e.tfinger.x * s.x, y = e.tfinger.y * s.y;
                auto id = int64_t(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) Input::FeedFinger(id, x, y);
                else if (e.type == SDL_FINGERMOTION) Input::FeedFingerMotion(id, x, y);
                else Input::FeedFingerUp(id, x, y);
                break;
            }
            default: break;
        }
    }
    return open;
}

// Gives RGBA bytes with the top row first. It reads the back buffer, so it must run after drawing
// and before Present, as the back buffer's content is undefined after a swap. The window's context
// must be current.
bool Window::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    Vec2 d = drawableSize();
    width = int(d.x);
    height = int(d.y);
    if (width < 1 || height < 1) return false;
    rgba.resize(size_t(width) * size_t(height) * 4);
    std::vector<uint8_t> rows(rgba.size());
    // Framebuffer 0 is the window itself; the renderer may have left another one bound for
    // reading.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // OpenGL counts rows from the bottom.
    size_t stride = size_t(width) * 4;
    // Output row 0 comes from the last row read: with a height of 600, row 0 is copied from row
    // 599.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + stride * size_t(y), rows.data() + stride * size_t(height - 1 - y), stride);
    return true;
}

// Returns 0 after a normal end, 1 if the window or the renderer could not be created, and 2 if the
// screenshot failed.
int Window::Run(Application& app, const WindowRunOptions& options) {
    std::string error;
    auto window = Open(options.window, &error);
    if (!window) {
        Log::Error("No window: " + error);
        return 1;
    }
    Vec2 size = window->size();
    // Sets the size up front, so the first frame does not depend on a resize event having come in.
    Screen::SetSize(int(size.x), int(size.y));
    Input::FeedWindowSize(int(size.x), int(size.y));

    RenderSystem& rs = RenderSystem::Get();
    std::unique_ptr<GlRenderer> owned;
    // The renderer reports failure by throwing; the window is then closed by its unique_ptr on
    // return.
    try {
        owned = std::make_unique<GlRenderer>();
    } catch (const std::exception& e) {
        Log::Error(std::string("No OpenGL renderer: ") + e.what());
        return 1;
    }
    // Ownership moves to the render system below. The plain pointer stays usable until the backend
    // is replaced after the loop, and the event filter holds it too.
    GlRenderer* renderer = owned.get();
    renderer->AttachWindow(window->sdlWindow());
    rs.UseBackend(std::move(owned));
    window->SetEventFilter([renderer](const void* e) { return renderer->ProcessEvent(e); });
    Log::Info("Rendering with " + window->rendererName() + " (" + window->glVersion() + ", " + window->videoDriver() + ")");

    int code = 0;
    // A fixed step gives every tick the same time and turns off both the clock and the frame
    // limiter, so the loop runs as fast as drawing and presenting allow.
    const bool paced = options.fixedStep <= 0;
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double nextDue = 0;
    int frame = 0;
    // Holds the sync state last asked for, so the swap interval is set only when it changes.
    bool syncing = options.window.vsync;
    while (!app.IsQuitting()) {
        if (!window->PollEvents()) break;
        if (options.beforeFrame && !options.beforeFrame()) break;
        // Read anew for each frame, so a resize or a change of display scale takes effect at the
        // next tick.
        renderer->SetFramebufferSize(window->drawableSize());
        double dt = options.fixedStep;
        if (paced) {
            Uint64 now = SDL_GetPerformanceCounter();
            // Real seconds since the previous frame; for the first one, since just before the
            // loop.
            dt = double(now - last) / frequency;
            last = now;
        }
        app.Tick(dt);
        ++frame;
        // Called before Present, while the back buffer still holds the new frame and ReadPixels
        // can fetch it. Stopping here still shows that frame.
        if (options.afterFrame && !options.afterFrame(*window)) {
            window->Present();
            break;
        }
        // A frame limit of 0 or less means no limit, and the screenshot is taken only when a limit
        // is reached.
        if (options.frames > 0 && frame >= options.frames) {
            if (!options.screenshot.empty()) {
                std::vector<uint8_t> pixels;
                int w = 0, h = 0;
                std::string why;
                if (!window->ReadPixels(pixels, w, h)) {
                    why = "cannot read the frame's pixels";
                } else if (Png::Write(options.screenshot, w, h, pixels.data(), &why)) {
                    Log::Info("Screenshot of frame " + std::to_string(frame) + " written to " + options.screenshot);
                }
                // Either failure leaves its reason in why, so this one test covers both reading
                // and writing.
                if (!why.empty()) {
                    Log::Error("Screenshot: " + why);
                    code = 2;
                }
            }
            window->Present();
            break;
        }
        window->Present();
        if (paced) {
            // The target is read every frame and may change while running. A positive one switches
            // sync off, so the sleep below alone sets the pace; without one, the window's own sync
            // option applies again.
            int fps = Application::TargetFps();
            bool sync = fps <= 0 && options.window.vsync;
            if (sync != syncing) {
                window->SetVsync(sync);
                syncing = sync;
            }
            if (fps > 0) {
                // Sleep to the frame's due time; a late frame moves the schedule rather than
                // rushing the frames after it.
                double now = double(SDL_GetPerformanceCounter()) / frequency;
                double period = 1.0 / fps;
                // At 50 frames per second the period is 0.020. If a frame was due at 1.000 and it
                // is now 1.005, the next is due at 1.020 and the wait is 0.015. At 1.030 the delay
                // exceeds a period, so the schedule restarts at 1.050.
                nextDue = nextDue <= 0 || now - nextDue > period ? now + period : nextDue + period;
                double wait = nextDue - now;
                // SDL_Delay takes whole milliseconds and the cast rounds down, so 15.7 ms becomes
                // 15; waits of a millisecond or less are skipped.
                if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
            }
        }
    }
    // The application quits first, while the renderer and its context still exist.
    app.Quit();
    // GL objects go while the context is still current.
    window->MakeCurrent();
    rs.UseBackend(nullptr);
    return code;
}

}  // namespace Engine
