/*
 * Passes the configured priority to the virtual camera when the state machine reports the run.
 */
#include "Game/Cameras/SetCameraPriorityOnGameRun.h"

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"

void SetCameraPriorityOnGameRun::Reflect(Engine::TypeBuilder<SetCameraPriorityOnGameRun>& t) {
    t.Field("_priority", &SetCameraPriorityOnGameRun::_priority, "virtual camera priority set when the level starts running");
}

void SetCameraPriorityOnGameRun::OnGameRun() {
    // The camera is looked up at each call; an object without one is left alone.
    if (auto* cam = Get<Engine::VirtualCamera>()) cam->SetPriority(_priority);
}

ENGINE_REGISTER(SetCameraPriorityOnGameRun, Tarn::Core::GameStateMachineUser)
