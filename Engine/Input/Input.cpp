/*
 * Forwards free functions to the InputSystem of the current application and keeps no state here.
 * The queries read what the system worked out in its last update. The Feed functions pack their
 * arguments into an InputEvent and push it onto the system's queue, so nothing fed shows up in the
 * queries until a later update applies it.
 */
#include "Engine/Input/Input.h"

#include "Engine/Input/InputSystem.h"

namespace Engine::Input {

namespace {
// Looked up on each call rather than cached, so these functions need a current application.
InputSystem& Sys() { return InputSystem::Get(); }

// Marks the position as window coordinates; InputSystem::ToScreen flips y when the event is
// applied.
InputEvent At(InputEventType type, float x, float y) {
    InputEvent e;
    e.type = type;
    e.position = {x, y};
    e.hasPosition = true;
    e.windowCoordinates = true;
    return e;
}
}  // namespace

bool Pressed(int button) { return Sys().Pressed(button); }
bool Held(int button) { return Sys().Held(button); }
bool Released(int button) { return Sys().Released(button); }
Vec2 PointerPosition() { return Sys().PointerPosition(); }
Vec2 PointerDelta() { return Sys().PointerDelta(); }
Vec2 Wheel() { return Sys().Wheel(); }
// The list is rebuilt in every update, so copy what must outlive the frame.
const std::vector<Touch>& Touches() { return Sys().Touches(); }
int TouchCount() { return int(Sys().Touches().size()); }
bool KeyPressed(Key key) { return Sys().KeyPressed(key); }
bool KeyHeld(Key key) { return Sys().KeyHeld(key); }
bool KeyReleased(Key key) { return Sys().KeyReleased(key); }
bool AnyKey() { return Sys().AnyKey(); }
bool AnyKeyPressed() { return Sys().AnyKeyPressed(); }
float Axis(std::string_view name) { return Sys().Axis(name); }
void AddAxisInput(std::string_view name, float value) { Sys().AddAxisInput(name, value); }
bool MouseActsAsTouch() { return Sys().mouseActsAsTouch(); }
void SetMouseActsAsTouch(bool on) { Sys().SetMouseActsAsTouch(on); }

void FeedKey(Key key, bool down) {
    InputEvent e;
    e.type = InputEventType::Key;
    e.key = key;
    e.down = down;
    Sys().Push(e);
}

void FeedMouseButton(int button, bool down, float x, float y) {
    InputEvent e = At(InputEventType::MouseButton, x, y);
    e.button = button;
    e.down = down;
    Sys().Push(e);
}

void FeedMouseMotion(float x, float y) { Sys().Push(At(InputEventType::MouseMove, x, y)); }

// Carries no position, so scrolling leaves the pointer where it is. Calls before one update add
// up: 1 and 2 give 3 notches.
void FeedWheel(float x, float y) {
    InputEvent e;
    e.type = InputEventType::Wheel;
    e.wheel = {x, y};
    Sys().Push(e);
}

void FeedFinger(int64_t fingerId, float x, float y) {
    InputEvent e = At(InputEventType::FingerDown, x, y);
    e.finger = fingerId;
    Sys().Push(e);
}

void FeedFingerMotion(int64_t fingerId, float x, float y) {
    InputEvent e = At(InputEventType::FingerMove, x, y);
    e.finger = fingerId;
    Sys().Push(e);
}

void FeedFingerUp(int64_t fingerId, float x, float y) {
    InputEvent e = At(InputEventType::FingerUp, x, y);
    e.finger = fingerId;
    Sys().Push(e);
}

// With no position given, the touch ends where it was last seen.
void FeedFingerCancel(int64_t fingerId) {
    InputEvent e;
    e.type = InputEventType::FingerCancel;
    e.finger = fingerId;
    Sys().Push(e);
}

// Queued like the rest, so positions fed before it are still converted with the old height.
void FeedWindowSize(int width, int height) {
    InputEvent e;
    e.type = InputEventType::Resize;
    e.width = width;
    e.height = height;
    Sys().Push(e);
}

}  // namespace Engine::Input
