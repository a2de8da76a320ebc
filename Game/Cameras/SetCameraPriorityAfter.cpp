/*
 * Starts a routine on the first frame that waits and then sets the priority once.
 */
#include "Game/Cameras/SetCameraPriorityAfter.h"

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Wait.h"

void SetCameraPriorityAfter::Reflect(Engine::TypeBuilder<SetCameraPriorityAfter>& t) {
    t.Field("_priority", &SetCameraPriorityAfter::_priority, "virtual camera priority set after the delay").Field("_after", &SetCameraPriorityAfter::_after, "seconds of game time after the first frame");
}

void SetCameraPriorityAfter::OnFirstFrame() { StartRoutine(SetLater()); }

Engine::Routine SetCameraPriorityAfter::SetLater() {
    co_await Engine::Wait(_after);
    // Looked up after the wait, so what counts is the camera present at that moment; without one
    // nothing is set.
    if (auto* cam = Get<Engine::VirtualCamera>()) cam->SetPriority(_priority);
}

ENGINE_REGISTER(SetCameraPriorityAfter, Engine::Component)
