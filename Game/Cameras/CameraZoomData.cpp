/*
 * Registers the settings asset and exposes its zoom list by name through reflection.
 */
#include "Game/Cameras/CameraZoomData.h"

#include "Engine/Core/Register.h"

void CameraZoomData::Reflect(Engine::TypeBuilder<CameraZoomData>& t) { t.Field("zoom", &CameraZoomData::zoom, "camera zoom values for the authoring tools; the game does not read them"); }

ENGINE_REGISTER(CameraZoomData, Engine::Asset)
