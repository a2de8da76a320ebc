#include "Game/ZoomCamera.h"

#include "Engine/Core/Register.h"

void ZoomCamera::Reflect(Engine::TypeBuilder<ZoomCamera>&) {}

ENGINE_REGISTER(ZoomCamera, Engine::Component)
