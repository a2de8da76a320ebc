#include "Game/Cameras/CameraZoomData.h"

#include "Engine/Core/Register.h"

void CameraZoomData::Reflect(Engine::TypeBuilder<CameraZoomData>& t) { t.Field("zoom", &CameraZoomData::zoom); }

ENGINE_REGISTER(CameraZoomData, Engine::Asset)
