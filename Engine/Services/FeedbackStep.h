#pragma once
#include "Engine/Core/Component.h"

namespace Engine {

class FeedbackSequence;

// One step of a feedback sequence: a component on the sequence's scene object, played in
// component order. A new kind of step is a subclass that starts its effect in PlayStep.
class FeedbackStep : public Component {
public:
    // Starts the step's effect. Returns how many seconds the sequence waits before its next step
    // (0: the next one starts at once).
    virtual float PlayStep(FeedbackSequence& sequence) = 0;
    // The sequence was stopped or restarted: end an effect that is still running.
    virtual void StopStep() {}
};

}  // namespace Engine
