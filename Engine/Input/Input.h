#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "Engine/Input/Key.h"
#include "Engine/Input/Touch.h"
#include "Engine/Math/Vec2.h"

namespace Engine {

// This frame's input (see InputSystem). Positions are screen pixels, origin lower left, y up.
// Button 0 is the primary button: the left mouse button, or the first finger on a touch screen.
namespace Input {
bool Pressed(int button = 0);   // went down this frame
bool Held(int button = 0);
bool Released(int button = 0);  // went up this frame
Vec2 PointerPosition();
Vec2 PointerDelta();
// Scroll of this frame in notches (y positive away from the user).
Vec2 Wheel();

const std::vector<Touch>& Touches();
int TouchCount();

bool KeyPressed(Key key);
bool KeyHeld(Key key);
bool KeyReleased(Key key);
// Any keyboard key held / gone down this frame.
bool AnyKey();
bool AnyKeyPressed();

// "Horizontal" (Left/A, Right/D), "Vertical" (Down/S, Up/W), "Mouse ScrollWheel" (the wheel),
// each plus what on-screen controls fed this frame.
float Axis(std::string_view name);
void AddAxisInput(std::string_view name, float value);

bool MouseActsAsTouch();
void SetMouseActsAsTouch(bool on);

// The platform layer's feed. Positions are window pixels from the top-left corner, y down;
// each call queues one event for the next frame.
void FeedKey(Key key, bool down);
void FeedMouseButton(int button, bool down, float x, float y);
void FeedMouseMotion(float x, float y);
void FeedWheel(float x, float y);
void FeedFinger(int64_t fingerId, float x, float y);       // finger down
void FeedFingerMotion(int64_t fingerId, float x, float y);
void FeedFingerUp(int64_t fingerId, float x, float y);
void FeedFingerCancel(int64_t fingerId);
void FeedWindowSize(int width, int height);
}  // namespace Input

}  // namespace Engine
