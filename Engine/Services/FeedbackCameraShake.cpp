/*
 * Shakes a camera by raising its noise gains and tweening the amplitude back down. PlayStep saves
 * the resting gains and starts the fade; Restore puts them back, whether the tween completes, the
 * step is stopped or replayed, or it is destroyed.
 */
#include "Engine/Services/FeedbackCameraShake.h"

#include "Engine/Cameras/CameraSystem.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Log.h"
#include "Engine/Services/FeedbackSequence.h"
#include "Engine/Tweening/Tweening.h"

namespace Engine {

void FeedbackCameraShake::Reflect(TypeBuilder<FeedbackCameraShake>& t) {
    t.Field("camera", &FeedbackCameraShake::camera, "virtual camera shaken (empty: the live one of highest priority)")
        .Field("intensity", &FeedbackCameraShake::intensity, "amplitude gain of the camera noise at the start; falls linearly back over duration")
        .Field("frequency", &FeedbackCameraShake::frequency, "frequency gain of the noise while shaking (1: the noise's own speed)")
        .Field("duration", &FeedbackCameraShake::duration, "seconds of the shake; 0 or less skips it")
        .Field("waitForEnd", &FeedbackCameraShake::waitForEnd, "the sequence waits for the shake to end before its next step");
}

// Clearing the pointer makes a second call do nothing, so gains are given back once per shake. A
// camera destroyed meanwhile is skipped.
void FeedbackCameraShake::Restore() {
    if (VirtualCamera* cam = _shaking.Get()) {
        cam->noise().amplitudeGain = _restAmplitude;
        cam->noise().frequencyGain = _restFrequency;
    }
    _shaking = nullptr;
}

float FeedbackCameraShake::PlayStep(FeedbackSequence& sequence) {
    // Must come before the gains are read. With a resting amplitude of 0 and an intensity of 1, a
    // replay halfway through would otherwise save 0.5 as the resting value.
    StopStep();
    VirtualCamera* cam = camera.Get();
    // The fallback applies only when no camera was set; one that was set and destroyed leads to
    // the warning below.
    if (!cam && camera.id().index == 0) {
        CameraSystem* cameras = CameraSystem::Find();
        cam = cameras ? cameras->Highest() : nullptr;
    }
    if (!cam) {
        Log::Warning("The feedback camera shake on " + sceneObject().ToString() + " has no virtual camera to shake.");
        return 0;
    }
    if (duration <= 0) return 0;
    CameraNoise& noise = cam->noise();
    _shaking = cam;
    _restAmplitude = noise.amplitudeGain;
    _restFrequency = noise.frequencyGain;
    noise.amplitudeGain = intensity;
    noise.frequencyGain = frequency;
    // The tween's target is the camera, so the raw pointer in the accessors never outlives it.
    _fade = Tweening::To<float>(
                *cam, [cam] { return cam->noise().amplitudeGain; },
                [cam](float v) { cam->noise().amplitudeGain = v; }, _restAmplitude, duration)
                .SetEase(Tweening::Ease::Linear)
                .SetRealTime(sequence.realTime)
                .OnComplete([this] { Restore(); }, this);
    return waitForEnd ? duration : 0;
}

void FeedbackCameraShake::StopStep() {
    // The fade is killed before the gains are restored, so it cannot write over them afterwards.
    _fade.Kill(false);
    Restore();
}

// Without this, a step destroyed in mid-shake would leave the camera with the raised gains.
void FeedbackCameraShake::OnDestroyed() { StopStep(); }

}  // namespace Engine

ENGINE_REGISTER(Engine::FeedbackCameraShake, Engine::FeedbackStep)
