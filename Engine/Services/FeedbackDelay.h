#pragma once
#include "Engine/Core/Reflection.h"
#include "Engine/Services/FeedbackStep.h"

namespace Engine {

// Holds the sequence for a while before its next step.
class FeedbackDelay : public FeedbackStep {
public:
    float seconds = 0.1f;

    static void Reflect(TypeBuilder<FeedbackDelay>& t);
    float PlayStep(FeedbackSequence& sequence) override;
};

}  // namespace Engine
