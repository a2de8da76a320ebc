#include "Game/Cameras/LookAtCamera.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"

void LookAtCamera::Reflect(Engine::TypeBuilder<LookAtCamera>&) {}

void LookAtCamera::OnFrame() {
    if (Engine::Camera* cam = Engine::Camera::Main()) transform().Face(cam->transform().position());
}

ENGINE_REGISTER(LookAtCamera, Engine::Component)
