/*
 * Tweens a virtual camera's distance to a set value, either by itself after a delay or whenever
 * Animate is called. The first frame looks up the camera that Animate needs, so a call before then
 * has no effect.
 */
#include "Tarn/Cameras/CameraDistanceAnimation.h"

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Register.h"
#include "Engine/Tweening/ComponentTweens.h"
#include "Tarn/Cameras/detail/CameraLookup.h"

namespace Tarn {

void CameraDistanceAnimation::Reflect(Engine::TypeBuilder<CameraDistanceAnimation>& t) {
    t.Field("_startDelay", &CameraDistanceAnimation::_startDelay, "seconds of game time after the first frame before the tween; negative: never by itself (only Animate)")
        .Field("_to", &CameraDistanceAnimation::_to, "camera distance to reach, metres")
        .Field("_duration", &CameraDistanceAnimation::_duration, "seconds of the tween")
        .Field("_ease", &CameraDistanceAnimation::_ease, "ease of the tween")
        .Method("Animate", &CameraDistanceAnimation::Animate);
}

void CameraDistanceAnimation::OnFirstFrame() {
    _transposer = Tarn::Cameras::detail::RequireVirtualCamera(*this, "CameraDistanceAnimation");
    // Only a negative delay prevents the automatic start; 0 still goes through WaitAndAnimate.
    if (!_transposer.Get() || _startDelay < 0) return;
    WaitAndAnimate();
}

Engine::Task CameraDistanceAnimation::WaitAndAnimate() {
    // The component may be destroyed during the delay, so the coroutine holds an engine pointer
    // and tests it before touching any member again.
    const Engine::Ptr<CameraDistanceAnimation> self(this);
    co_await Engine::Delay(_startDelay);
    if (self) self->Animate();
}

void CameraDistanceAnimation::Animate() {
    if (Engine::VirtualCamera* vcam = _transposer.Get())
        Engine::Tweening::CameraDistance(*vcam, _to, _duration).SetEase(_ease);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::CameraDistanceAnimation, Tarn::Utilities::SmartScript)
