/*
 * Drives a virtual camera's distance through the local x of a child transform, so that zoom steps
 * can overlap and add up. The first frame finds the camera and creates the child; after that
 * AddRelativeZoom only tweens the child, and Apply copies its x to the camera.
 */
#include "Tarn/Cameras/AnimatedZoomHub.h"

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Tarn/Cameras/detail/CameraLookup.h"

namespace Tarn {

void AnimatedZoomHub::Reflect(Engine::TypeBuilder<AnimatedZoomHub>& t) {
    t.Field("_ease", &AnimatedZoomHub::_ease, "ease of every relative zoom step")
        .Field("_updateType", &AnimatedZoomHub::_updateType, "when the carried distance is copied to the camera: per frame, per physics step or after the frame")
        .Field("_to", &AnimatedZoomHub::_to, "metres added to the camera distance by the start or debug zoom (negative comes closer)")
        .Field("_duration", &AnimatedZoomHub::_duration, "seconds of the start or debug zoom")
        .Field("_playAtStart", &AnimatedZoomHub::_playAtStart, "run one zoom by _to over _duration on the first frame")
        .Method("AddRelativeZoomDebug", &AnimatedZoomHub::AddRelativeZoomDebug);
}

void AnimatedZoomHub::OnFirstFrame() {
    // Without a camera no carrier is created either, so later zoom requests and Apply do nothing.
    Engine::VirtualCamera* vcam = Tarn::Cameras::detail::RequireVirtualCamera(*this, "AnimatedZoomHub");
    if (!vcam) return;
    _transposer = vcam;
    Engine::SceneObject& carrier = Engine::Scenes::Active().Create("VirtualBlendable", &transform());
    Engine::Vec3 local = carrier.transform().localPosition();
    // Seeds the carrier with the camera's present distance; otherwise the first Apply would make
    // the distance jump to the carrier's own x.
    local.x = vcam->body().cameraDistance;
    carrier.transform().SetLocalPosition(local);
    _virtualBlendable = &carrier.transform();
    // Has to follow the assignment of _virtualBlendable, since AddRelativeZoom returns early
    // without a carrier.
    if (_playAtStart) AddRelativeZoom(_to, _duration);
}

void AnimatedZoomHub::AddRelativeZoom(float to, float duration) {
    Engine::Transform* carrier = _virtualBlendable.Get();
    if (!carrier) return;
    // Blendable moves add their changes instead of fighting over the position: from 10,
    // overlapping steps of +2 and -5 end at 7.
    Engine::Tweening::BlendableLocalMoveBy(*carrier, {to, 0, 0}, duration).SetEase(_ease);
}

float AnimatedZoomHub::Zoom() const {
    const Engine::VirtualCamera* vcam = _transposer.Get();
    return vcam ? vcam->body().cameraDistance : 0.0f;
}

void AnimatedZoomHub::Zoom(float distance) {
    if (Engine::VirtualCamera* vcam = _transposer.Get()) vcam->body().cameraDistance = distance;
}

void AnimatedZoomHub::Apply() {
    if (const Engine::Transform* carrier = _virtualBlendable.Get()) Zoom(carrier->localPosition().x);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::AnimatedZoomHub, Tarn::Utilities::SmartScript)
