#pragma once
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Services/FeedbackStep.h"
#include "Engine/Tweening/Tween.h"

namespace Engine {

class VirtualCamera;

// Shakes a virtual camera through its noise stage: the amplitude gain jumps to `intensity` and
// falls linearly back to what it was over `duration`; the frequency gain is `frequency` meanwhile
// and is given back at the end.
class FeedbackCameraShake : public FeedbackStep {
public:
    Ptr<VirtualCamera> camera;  // the live virtual camera of highest priority when unset
    float intensity = 1;
    float frequency = 1;
    float duration = 0.5f;
    bool waitForEnd = false;

    static void Reflect(TypeBuilder<FeedbackCameraShake>& t);
    // A shake still running is ended first.
    float PlayStep(FeedbackSequence& sequence) override;
    // Ends the shake at once: the camera's gains are given back.
    void StopStep() override;

    void OnDestroyed() override;

private:
    void Restore();

    Tweening::Tween _fade;
    Ptr<VirtualCamera> _shaking;
    float _restAmplitude = 0;
    float _restFrequency = 1;
};

}  // namespace Engine
