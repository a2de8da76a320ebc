/*
 * Drives a camera's noise gains from a shake profile. Shake finds the camera and schedules
 * ShakeUsingProfile, which sets the gains and the timer; OnFrame then counts the timer down and
 * scales the amplitude. The stored profile is read again at each stage, so replacing it changes a
 * running fade.
 */
#include "Tarn/Cameras/CameraShaker.h"

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/MathUtil.h"
#include "Tarn/Cameras/detail/CameraLookup.h"

namespace Tarn::Cameras {

void CameraShaker::Reflect(Engine::TypeBuilder<CameraShaker>& t) {
    // Shake schedules this method by the same string, so the two must stay equal.
    t.Method("ShakeUsingProfile", &CameraShaker::ShakeUsingProfile);
}

Engine::CameraNoise* CameraShaker::Noise() const {
    Engine::VirtualCamera* vcam = _cameraNoise.Get();
    return vcam ? &vcam->noise() : nullptr;
}

void CameraShaker::Shake(ShakeProfile* profile) {
    if (!_vcam.Get()) {
        _vcam = detail::RequireVirtualCamera(*this, "CameraShaker", &_reportedMissing);
        _cameraNoise = _vcam;
        if (!_vcam.Get()) return;
    }
    if (!Engine::IsAlive(profile)) return;
    _shakeProfile = profile;
    Schedule("ShakeUsingProfile", profile->delay);
}

void CameraShaker::ShakeUsingProfile() {
    const ShakeProfile* profile = _shakeProfile.Get();
    Engine::CameraNoise* noise = Noise();
    if (!profile || !noise) return;
    noise->amplitudeGain = profile->intensity;
    noise->frequencyGain = profile->frequency;
    _shakeTimer = profile->time;
    _endPending = profile->time <= 0;
}

void CameraShaker::OnFrame() {
    if (!(_shakeTimer > 0) && !_endPending) return;
    _endPending = false;
    _shakeTimer -= Engine::Time::Delta();
    const ShakeProfile* profile = _shakeProfile.Get();
    Engine::CameraNoise* noise = Noise();
    if (!profile || !noise) return;
    // A profile without a fade time is over at once; dividing by it would write NaN.
    const float t = profile->time > 0 ? Engine::Math::Clamp01(1 - _shakeTimer / profile->time) : 1.0f;
    // With intensity 2 and time 4, a timer of 1 gives t = 0.75 and an amplitude gain of 0.5. A
    // timer below 0 clamps t to 1, so the last write is exactly 0.
    noise->amplitudeGain = profile->intensity * (1 - t);
}

}  // namespace Tarn::Cameras

ENGINE_REGISTER(Tarn::Cameras::CameraShaker, Engine::Component)
