/*
 * Refits the camera's lens every frame from values captured once. OnFirstFrame stores the authored
 * size and field of view and derives the target aspect and horizontal field of view; OnFrame
 * passes the current aspect to Fit. Since Fit starts from the stored values and not from the lens
 * it last set, repeated calls do not add up.
 */
#include "Game/Cameras/CameraConstantSimple.h"

#include <cmath>

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/Rendering/Camera.h"

namespace {
bool PositiveFinite(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

void CameraConstantSimple::Reflect(Engine::TypeBuilder<CameraConstantSimple>& t) {
    t.Field("DefaultResolution", &CameraConstantSimple::DefaultResolution, "reference resolution; its width/height is the target aspect")
        .Field("WidthOrHeight", &CameraConstantSimple::WidthOrHeight, "0 keeps the reference width, 1 its height; values between blend");
}

float CameraConstantSimple::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    float hFovInRads = hFovInDeg * 0.017453292f;
    // Half-angle tangents scale with the view's sides: 90 degrees across at aspect 2 gives tan 45
    // / 2 = 0.5, so about 53.1 degrees vertically.
    float vFovInRads = 2 * std::atan(std::tan(hFovInRads / 2) / aspectRatio);
    return vFovInRads * 57.29578f;
}

void CameraConstantSimple::OnFirstFrame() {
    componentCamera = Get<Engine::Camera>();
    Engine::Camera* cam = componentCamera.Get();
    if (!cam) return;
    initialSize = cam->orthographicSize();
    initialFov = cam->fieldOfView();
    targetAspect = DefaultResolution.x / DefaultResolution.y;
    horizontalFov = CalcVerticalFov(initialFov, 1 / targetAspect);
}

void CameraConstantSimple::OnFrame() {
    if (Engine::Camera* cam = componentCamera.Get()) Fit(cam->aspect());
}

void CameraConstantSimple::Fit(float aspect) {
    Engine::Camera* cam = componentCamera.Get();
    if (!cam || !PositiveFinite(aspect)) return;
    float t = Engine::Math::Clamp01(WidthOrHeight);
    if (cam->orthographic()) {
        // The height that keeps the authored width: size 5 with target aspect 0.5625 on a screen
        // of aspect 1.125 gives 2.5, and a blend of 0.5 then gives 3.75.
        float w = initialSize * targetAspect / aspect;
        float size = w + t * (initialSize - w);
        if (PositiveFinite(size)) cam->SetOrthographicSize(size);
    } else {
        float w = CalcVerticalFov(horizontalFov, aspect);
        float fov = w + t * (initialFov - w);
        if (PositiveFinite(fov) && fov < 180) cam->SetFieldOfView(fov);
    }
}

ENGINE_REGISTER(CameraConstantSimple, Engine::Component)
