/*
 * Turns player input into a yaw target and a camera distance. OnFrame reads drag, pinch and wheel;
 * OnPhysicsStep eases the rotation towards the target `x`, while a distance change goes straight
 * into the virtual camera's body. OnFirstFrame has to seed `x` and find the camera before the
 * other steps run, and pinch and wheel do nothing until ReadyCam has set `_start`.
 */
#include "Game/Cameras/CamY.h"

#include <algorithm>

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Quat.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Tweening/ComponentTweens.h"
#include "Game/Match/ConfigLevel.h"
#include "Game/Match/GameController.h"

using HaldenScripts::GameController;

void CamY::Reflect(Engine::TypeBuilder<CamY>& t) {
    t.Field("sensitivityY", &CamY::sensitivityY, "degrees of yaw per unit of the horizontal input axis")
        .Field("sensitivityScroll", &CamY::sensitivityScroll, "mouse-wheel zoom factor")
        .Field("maxZoom", &CamY::maxZoom, "largest camera distance")
        .Field("minZoom", &CamY::minZoom, "smallest camera distance")
        .Method("ReadyCam", &CamY::ReadyCam);
}

void CamY::OnFirstFrame() {
    vcam = Get<Engine::VirtualCamera>();
    _configLevel = Engine::Scene::FindFirst<ConfigLevel>();
    // Starts the target at the authored yaw; left at 0, the first physics steps would swing the
    // camera round.
    x = transform().localEulerAngles().y;
    GameController::AllBoatSpawnedEvent.Add(this, &CamY::ReadyCam);
}

// Must name the same object and method as the Add in OnFirstFrame, so that the event does not call
// a destroyed component.
void CamY::OnDestroyed() { GameController::AllBoatSpawnedEvent.Remove(this, &CamY::ReadyCam); }

void CamY::OnFrame() {
    Turn();
    Pinch();
    Scroll();
}

void CamY::Turn() {
    if (!Engine::Input::Held(0)) return;
    x -= Engine::Input::Axis("Horizontal") * sensitivityY;
    Engine::Vec3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, x, e.z});
}

void CamY::Pinch() {
    const auto& touches = Engine::Input::Touches();
    if (touches.size() != 2 || !_start) return;
    Engine::VirtualCamera* cam = vcam.Get();
    if (!cam) return;
    const Engine::Touch& a = touches[0];
    const Engine::Touch& b = touches[1];
    // Position minus delta is where each finger was before this move. Fingers going from 100 to
    // 130 apart at distance 60 give 100 - 130 + 60 = 30: spreading brings the camera closer.
    float before = Engine::Vec2::Distance(a.position - a.delta, b.position - b.delta);
    float now = Engine::Vec2::Distance(a.position, b.position);
    SetDistance(before - now + cam->body().cameraDistance);
}

void CamY::Scroll() {
    if (!_start) return;
    float wheel = Engine::Input::Axis("Mouse ScrollWheel") * sensitivityScroll;
    scrollX = ClampZoom(scrollX + wheel);
    // The mouse is no touch, so a desktop player could not zoom at all without this: the wheel
    // stands in for the fingers' spread, by the pinch's rule.
    if (wheel != 0)
        if (Engine::VirtualCamera* cam = vcam.Get()) SetDistance(cam->body().cameraDistance - wheel);
}

// An authored range upside down gives minZoom rather than undefined behaviour.
float CamY::ClampZoom(float distance) const { return std::max(minZoom, std::min(distance, maxZoom)); }

// Precondition: the caller has checked that `vcam` resolves, since it is dereferenced here without
// a test.
void CamY::SetDistance(float distance) { vcam->body().cameraDistance = ClampZoom(distance); }

void CamY::OnPhysicsStep() {
    Engine::Vec3 e = transform().localEulerAngles();
    Engine::Quat target = Engine::Quat::FromEuler(e.x, x, e.z);
    // A step of 0.02 s covers 5 * 0.02 = 0.1 of the remaining turn; the cap at 1 keeps a long step
    // from overshooting.
    float fraction = std::min(kTurnRate * Engine::Time::Delta(), 1.0f);
    transform().SetRotation(Engine::Quat::Lerp(transform().rotation(), target, fraction));
}

void CamY::ReadyCam() {
    _start = true;
    Engine::VirtualCamera* cam = vcam.Get();
    ConfigLevel* config = _configLevel.Get();
    if (cam && config) Engine::Tweening::CameraDistance(*cam, config->zoomValue, kReadyTime);
}

ENGINE_REGISTER(CamY, Engine::Component)
