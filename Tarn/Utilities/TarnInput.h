#pragma once
#include <functional>

#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"

namespace Tarn::Utilities {

// Named queries of this frame's pointer and direction keys. The primary button is pointer
// button 0: the left mouse button, or the first finger on a touch screen. Each direction reads
// its arrow key or its letter key (Left: Left Arrow or A, Right: D, Up: W, Down: S).
class TarnInput {
public:
    TarnInput() = delete;

    // The pointer's screen position, z = 0.
    static Engine::Vec3 MousePosition();
    static bool IsMousePressed();
    static bool IsMousePressing();
    static bool IsMouseReleased();

    static bool IsLeftPressed();
    static bool IsLeftPressing();
    static bool IsLeftReleased();
    static bool IsRightPressed();
    static bool IsRightPressing();
    static bool IsRightReleased();
    static bool IsUpPressed();
    static bool IsUpPressing();
    static bool IsUpReleased();
    static bool IsDownPressed();
    static bool IsDownPressing();
    static bool IsDownReleased();

    // Whether the pointer system's ray cast at the pointer hits anything, UI or 3D. False while
    // the pointer system is switched off (a scene without an event system).
    static bool IsMouseOverSceneObject();

    // The clockwise angle from straight up, in (0, 360]: right 90, down 180, left 270, up and a
    // zero swipe 360.
    static float GetAngleFromSwipe(Engine::Vec2 swipe);
    // The vector of the first angle band (offset ± 45, offset + 90 ± 45, ...) that holds the
    // swipe's angle; the angle is not wrapped, so straight up with offset 0 gives (0, 0).
    static Engine::Vec2 GetDirectionVectorFromSwipe(Engine::Vec2 swipe, float offset = 0);
    // From the held direction keys: right wins over left, down over up; `is3d` puts the
    // vertical on z. `swipe` is not read.
    static Engine::Vec3 GetDirectionVectorFromArrowKeys(Engine::Vec2 swipe, bool is3d = true);
    // The same, calling left, right, up, down in that order for each held key (empty ones are
    // skipped).
    static Engine::Vec3 GetDirectionVectorFromArrowKeys(Engine::Vec2 swipe, const std::function<void()>& left,
                                                        const std::function<void()>& right,
                                                        const std::function<void()>& up,
                                                        const std::function<void()>& down, bool is3d = true);
};

}  // namespace Tarn::Utilities
