/*
 * Passes the configured priority to the virtual camera when the state machine reports the win.
 */
#include "Game/Cameras/SetCameraPriorityOnGameWin.h"

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"

void SetCameraPriorityOnGameWin::Reflect(Engine::TypeBuilder<SetCameraPriorityOnGameWin>& t) {
    t.Field("_priority", &SetCameraPriorityOnGameWin::_priority, "virtual camera priority set when the level is won");
}

void SetCameraPriorityOnGameWin::OnGameWin() {
    // The lookup happens at the win itself, and a missing camera is simply skipped.
    if (auto* cam = Get<Engine::VirtualCamera>()) cam->SetPriority(_priority);
}

ENGINE_REGISTER(SetCameraPriorityOnGameWin, Tarn::Core::GameStateMachineUser)
