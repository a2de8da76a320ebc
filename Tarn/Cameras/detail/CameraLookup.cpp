/*
 * Finds the cameras that camera components depend on and logs a readable error when there is none.
 * Both functions return nullptr on failure, so the caller has to check the result before using it.
 */
#include "Tarn/Cameras/detail/CameraLookup.h"

#include <string>

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Log.h"
#include "Engine/Rendering/Camera.h"

namespace Tarn::Cameras::detail {

Engine::VirtualCamera* RequireVirtualCamera(const Engine::Component& user, std::string_view userType, bool* reported) {
    if (Engine::VirtualCamera* vcam = user.Get<Engine::VirtualCamera>()) return vcam;
    // Without a flag, every failed call logs. With one, only the first does, and since the flag is
    // never cleared here, a camera that is found and later lost again stays unreported.
    if (reported && *reported) return nullptr;
    if (reported) *reported = true;
    Engine::Log::Error(std::string(userType) + " on " + user.sceneObject().name() +
                       " has no virtual camera on its object; it does nothing");
    return nullptr;
}

Engine::Camera* RequireSceneCamera(const Engine::Component& user, std::string_view userType) {
    // This searches the whole scene, whereas the virtual camera has to sit on the user's own
    // object. Each failed call logs again.
    if (Engine::Camera* camera = Engine::Scene::FindFirst<Engine::Camera>()) return camera;
    Engine::Log::Error(std::string(userType) + " on " + user.sceneObject().name() +
                       " found no camera in the scene; it does nothing");
    return nullptr;
}

}  // namespace Tarn::Cameras::detail
