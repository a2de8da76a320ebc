#pragma once
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Services/FeedbackStep.h"
#include "Engine/Tweening/Tween.h"

namespace Engine {

class Transform;

// A tween punch of a transform's local scale or local position; it swings around the pose it
// starts from and ends there.
class FeedbackPunch : public FeedbackStep {
public:
    enum class Property { Scale, Position };

    Ptr<Transform> target;  // the step's own transform when unset
    Property property = Property::Scale;
    Vec3 punch{0.2f, 0.2f, 0.2f};
    float duration = 0.3f;
    int vibrato = 10;
    float elasticity = 1;
    // Whether the sequence waits for the punch to end before its next step.
    bool waitForEnd = false;

    static void Reflect(TypeBuilder<FeedbackPunch>& t);
    // A punch still running is first finished, so the new one starts from the rest pose.
    float PlayStep(FeedbackSequence& sequence) override;
    // Jumps to the rest pose.
    void StopStep() override;

private:
    Tweening::Tween _tween;
};

}  // namespace Engine
