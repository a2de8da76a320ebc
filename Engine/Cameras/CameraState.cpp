/*
 * Mixes two camera states into one, with t clamped to [0, 1].
 */
#include "Engine/Cameras/CameraState.h"

#include "Engine/Math/MathUtil.h"

namespace Engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    t = Math::Clamp01(t);
    CameraState s;
    s.position = Vec3::LerpUnclamped(a.position, b.position, t);
    s.rotation = Quat::Slerp(a.rotation, b.rotation, t);
    s.hasLens = a.hasLens || b.hasLens;
    if (a.hasLens && b.hasLens) {
        s.fieldOfView = Math::LerpUnclamped(a.fieldOfView, b.fieldOfView, t);
        s.orthographicSize = Math::LerpUnclamped(a.orthographicSize, b.orthographicSize, t);
    } else {
        // A lens on one side applies in full for the whole blend instead of fading in. With none
        // on either side b's values are copied, but hasLens stays false.
        const CameraState& lens = a.hasLens ? a : b;
        s.fieldOfView = lens.fieldOfView;
        s.orthographicSize = lens.orthographicSize;
    }
    return s;
}

}  // namespace Engine
