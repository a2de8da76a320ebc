#pragma once
#include "Engine/Math/Quat.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

// What a virtual camera asks of the real camera: a pose and, optionally, a lens.
struct CameraState {
    Vec3 position;
    Quat rotation;
    bool hasLens = false;
    float fieldOfView = 60;
    float orthographicSize = 5;

    // Blends pose and lens; a lens present on one side only is taken from that side.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace Engine
