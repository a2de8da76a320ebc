#pragma once
#include "Engine/Core/Reflection.h"
#include "Engine/Services/FeedbackStep.h"

namespace Engine {

// A vibration pulse through the haptics service.
class FeedbackHaptic : public FeedbackStep {
public:
    int milliseconds = 20;
    int amplitude = 80;

    static void Reflect(TypeBuilder<FeedbackHaptic>& t);
    float PlayStep(FeedbackSequence& sequence) override;
};

}  // namespace Engine
