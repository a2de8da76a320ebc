#pragma once
#include <cstdint>

#include "Engine/Input/Key.h"
#include "Engine/Math/Vec2.h"

namespace Engine {

enum class InputEventType { Key, MouseButton, MouseMove, Wheel, FingerDown, FingerMove, FingerUp, FingerCancel, Resize };

// One platform event, as the window layer or an input script delivers it.
struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    Key key = Key::None;
    int button = 0;      // mouse button: 0 left (primary), 1 right, 2 middle
    bool down = false;   // key or mouse button
    int64_t finger = 0;  // the platform's finger id (any value; the input system renumbers them)
    Vec2 position;       // pixels; mouse events without a position keep the last one
    bool hasPosition = false;
    // The position counts from the top-left corner with y down (window coordinates) and is
    // turned into screen coordinates when the event is processed.
    bool windowCoordinates = false;
    Vec2 wheel;          // scroll in notches, y positive away from the user
    int width = 0, height = 0;  // Resize
};

}  // namespace Engine
