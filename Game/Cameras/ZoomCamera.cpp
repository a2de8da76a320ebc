/*
 * A merge starts a tween to zoomPosition and schedules BackZoom by name, which tweens to whatever
 * _startPos holds by then.
 */
#include "Game/Cameras/ZoomCamera.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tweening/TransformTweens.h"

void ZoomCamera::Reflect(Engine::TypeBuilder<ZoomCamera>& t) {
    t.Field("isOn", &ZoomCamera::isOn, "merges move the merge camera (off: it stays)")
        .Field("zoomPosition", &ZoomCamera::zoomPosition, "world position the camera moves to at a merge; its x follows the merged unit")
        .Method("BackZoom", &ZoomCamera::BackZoom);
}

void ZoomCamera::OnFirstFrame() { _startPos = transform().position(); }

void ZoomCamera::MergeZoom(Engine::Vec3 unitPos) {
    if (!isOn) return;
    // This overwrites the field itself; y and z keep their set values.
    zoomPosition.x = unitPos.x;
    Engine::Tweening::Move(transform(), zoomPosition, kMoveTime);
    // Counted from the start of the move: 0.5 s out, about 0.5 s held, then back.
    Schedule("BackZoom", kReturnDelay);
}

void ZoomCamera::BackZoom() { Engine::Tweening::Move(transform(), _startPos, kMoveTime); }

ENGINE_REGISTER(ZoomCamera, Engine::Component)
