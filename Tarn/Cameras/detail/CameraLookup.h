#pragma once
#include <string_view>

namespace Engine {
class Camera;
class Component;
class VirtualCamera;
}  // namespace Engine

namespace Tarn::Cameras::detail {

// The virtual camera on the component's own object; without one, an error naming the component
// and its object is logged (once, when `reported` is given: it is set then) and nullptr returned.
Engine::VirtualCamera* RequireVirtualCamera(const Engine::Component& user, std::string_view userType,
                                            bool* reported = nullptr);

// The first camera of the scene in hierarchy order; without one, one error naming the component
// and its object is logged and nullptr returned.
Engine::Camera* RequireSceneCamera(const Engine::Component& user, std::string_view userType);

}  // namespace Tarn::Cameras::detail
