#include "Engine/Services/FeedbackPunch.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Log.h"
#include "Engine/Services/FeedbackSequence.h"
#include "Engine/Tweening/TransformTweens.h"

namespace Engine {

void FeedbackPunch::Reflect(TypeBuilder<FeedbackPunch>& t) {
    RegisterEnum<Property>({{"Scale", 0}, {"Position", 1}});
    t.Field("target", &FeedbackPunch::target, "transform punched (empty: the step's own)")
        .Field("property", &FeedbackPunch::property, "punch the local scale or the local position")
        .Field("punch", &FeedbackPunch::punch, "how far the first swing goes: scale change, or metres for position")
        .Field("duration", &FeedbackPunch::duration, "seconds of the punch; 0 or less skips it")
        .Field("vibrato", &FeedbackPunch::vibrato, "swings after the first")
        .Field("elasticity", &FeedbackPunch::elasticity, "0..1: how far each swing goes past the rest pose")
        .Field("waitForEnd", &FeedbackPunch::waitForEnd, "the sequence waits for the punch to end before its next step");
}

float FeedbackPunch::PlayStep(FeedbackSequence& sequence) {
    Transform* t = target.Get();
    if (!t) {
        // A nonzero index means a target was set and is gone, so nothing is punched; with no
        // target set, the step's own transform is used.
        if (target.id().index != 0) {
            Log::Warning("The target of the feedback punch on " + sceneObject().ToString() + " is gone.");
            return 0;
        }
        t = &transform();
    }
    // Ends the earlier punch before the new one starts from the transform, and does so even when
    // the duration is zero.
    _tween.Kill(true);
    if (duration <= 0) return 0;
    _tween = property == Property::Scale ? Tweening::PunchScale(*t, punch, duration, vibrato, elasticity)
                                         : Tweening::PunchPosition(*t, punch, duration, vibrato, elasticity);
    _tween.SetRealTime(sequence.realTime);
    return waitForEnd ? duration : 0;
}

void FeedbackPunch::StopStep() { _tween.Kill(true); }

}  // namespace Engine

ENGINE_REGISTER(Engine::FeedbackPunch, Engine::FeedbackStep)
