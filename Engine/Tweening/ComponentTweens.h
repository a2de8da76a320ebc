#pragma once
// Tween shortcuts for UI graphics and groups, sprite views, material colours and the camera
// distance of a virtual camera's framing body. Each tween's target is the component, so it dies
// with it.
#include <string>
#include <string_view>

#include "Engine/Math/Color.h"
#include "Engine/Tweening/Tween.h"

namespace Engine {
class UiGraphic;
class UiGroup;
class SpriteView;
class RenderView;
class VirtualCamera;
}  // namespace Engine

namespace Engine::Tweening {

Tween Fade(UiGraphic& target, float alpha, float duration);
Tween ColorTo(UiGraphic& target, Color to, float duration);
Tween Fade(UiGroup& target, float alpha, float duration);
Tween Fade(SpriteView& target, float alpha, float duration);
Tween ColorTo(SpriteView& target, Color to, float duration);
// A named colour of the view's own material instance ("_Color", "_EmissionColor", ...).
Tween MaterialColor(RenderView& target, std::string property, Color to, float duration, size_t slot = 0);
Tween MaterialFade(RenderView& target, float alpha, float duration, size_t slot = 0);
Tween CameraDistance(VirtualCamera& target, float distance, float duration);

}  // namespace Engine::Tweening
