/*
 * Hangs the object under the scene camera on the first frame, so that it then moves with the
 * camera. If no camera is found, its parent and position stay as they were.
 */
#include "Tarn/Cameras/AttachSelfToCameraOnStart.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Tarn/Cameras/detail/CameraLookup.h"

namespace Tarn::Cameras {

void AttachSelfToCameraOnStart::Reflect(Engine::TypeBuilder<AttachSelfToCameraOnStart>& t) {
    t.Field("_isZeroLocalPosition", &AttachSelfToCameraOnStart::_isZeroLocalPosition, "sit exactly at the camera; off: at swift in the camera's space")
        .Field("swift", &AttachSelfToCameraOnStart::swift, "position in the camera's space, metres, used when _isZeroLocalPosition is off");
}

void AttachSelfToCameraOnStart::OnFirstFrame() {
    Engine::Camera* camera = detail::RequireSceneCamera(*this, "AttachSelfToCameraOnStart");
    if (!camera) return;
    transform().SetParent(&camera->transform(), true);
    // Comes after SetParent because a local position is measured from the current parent; set
    // earlier, it would refer to the old one.
    transform().SetLocalPosition(_isZeroLocalPosition ? Engine::Vec3{} : swift);
}

}  // namespace Tarn::Cameras

ENGINE_REGISTER(Tarn::Cameras::AttachSelfToCameraOnStart, Engine::Component)
