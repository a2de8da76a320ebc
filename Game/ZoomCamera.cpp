#include "Game/ZoomCamera.h"

#include "Engine/Core/Register.h"

void ZoomCamera::Reflect(Engine::TypeBuilder<ZoomCamera>&) {}

// The camera's move toward the merged unit comes with the game cameras.
void ZoomCamera::MergeZoom(Engine::Vec3) {}

ENGINE_REGISTER(ZoomCamera, Engine::Component)
