#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Services/FeedbackStep.h"

namespace Engine {

// Plays the enabled FeedbackStep components of its scene object, in component order, when asked:
// a punch, a sound, a pulse, a shake, with delays between them. Waits count game time unless
// `realTime` is set. Playing again while playing restarts from the first step.
class FeedbackSequence : public Component {
public:
    bool realTime = false;

    // Raised when the last step has run and its wait has passed.
    Event<> Finished;

    static void Reflect(TypeBuilder<FeedbackSequence>& t);

    void Play();
    // Plays no further step and ends the effects the last play started that still run (a punch
    // snaps to its rest pose, a shake ends), also after the last step was reached.
    void Stop();
    // While steps remain to be started or a step's wait runs.
    bool IsPlaying() const { return _playing; }
    // The steps a play would run now.
    std::vector<FeedbackStep*> Steps() const;

    void OnDisabled() override;

private:
    Routine Run(std::vector<Ptr<FeedbackStep>> steps, uint32_t play);
    void StopSteps();

    std::vector<Ptr<FeedbackStep>> _steps;
    RoutineHandle _routine;
    uint32_t _play = 0;
    size_t _reached = 0;  // steps of this play that have started
    int _depth = 0;  // steps running inside a call of Play
    bool _playing = false;
};

}  // namespace Engine
