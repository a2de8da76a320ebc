/*
 * Turns the object towards a camera each frame. The camera is looked up only once, so when it is
 * destroyed this code stops turning the object, even if another camera exists.
 */
#include "Tarn/Cameras/FaceToCamera.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Tarn/Cameras/detail/CameraLookup.h"

namespace Tarn {

void FaceToCamera::Reflect(Engine::TypeBuilder<FaceToCamera>&) {}

void FaceToCamera::OnFirstFrame() { _mainCamera = Tarn::Cameras::detail::RequireSceneCamera(*this, "FaceToCamera"); }

void FaceToCamera::OnFrame() {
    if (const Engine::Camera* camera = _mainCamera.Get())
        transform().SetForward(camera->transform().position() - transform().position());
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::FaceToCamera, Engine::Component)
