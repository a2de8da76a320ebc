#pragma once
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Services/FeedbackStep.h"

namespace Engine {

class SoundSource;

// Plays a sound source from the start of its clip. A stopped sequence lets the sound ring out.
class FeedbackSound : public FeedbackStep {
public:
    Ptr<SoundSource> source;  // the first sound source on the step's object when unset
    // Whether the sequence waits for the clip to end (once through, at the source's pitch).
    bool waitForEnd = false;

    static void Reflect(TypeBuilder<FeedbackSound>& t);
    float PlayStep(FeedbackSequence& sequence) override;
};

}  // namespace Engine
