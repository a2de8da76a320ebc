#pragma once
#include "Engine/Math/Vec2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during this frame, in screen pixels (origin lower left, y up).
struct Touch {
    // Small and stable for the life of the touch: the lowest number not held by another finger.
    int fingerId = 0;
    Vec2 position;
    // Movement since the last frame; zero in the frame the touch began.
    Vec2 delta;
    TouchPhase phase = TouchPhase::Began;
    // Made from the mouse because the mouse-as-touch setting is on.
    bool fromMouse = false;
};

}  // namespace Engine
