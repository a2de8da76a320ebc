#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec2.h"

namespace Engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace Engine

// Keeps the horizontal field of view (or the width of an orthographic view) of the authored
// portrait resolution on every screen shape; WidthOrHeight 1 keeps the authored height instead,
// values in between blend.
class CameraConstantSimple : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<CameraConstantSimple>& t);

    Engine::Vec2 DefaultResolution{720, 1280};
    float WidthOrHeight = 0;  // outside [0, 1] counts as the nearer end
    Engine::Ptr<Engine::Camera> componentCamera;
    float initialSize = 0;
    float targetAspect = 0;
    float initialFov = 0;
    float horizontalFov = 120;

    // The vertical field of view (degrees) that gives a horizontal one of hFovInDeg at the aspect
    // (width / height); with the reciprocal of an aspect it turns a vertical into a horizontal one.
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

    // One update of the lens for a camera of that aspect. A non-positive or non-finite aspect (a
    // minimised window) is skipped, as is any result that would not make a projection: the next
    // sound frame recomputes everything from the first frame's values.
    void Fit(float aspect);

    void OnFirstFrame() override;
    void OnFrame() override;
};
