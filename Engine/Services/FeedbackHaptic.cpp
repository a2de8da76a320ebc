/*
 * Passes one vibration pulse to the haptics service and returns 0, so the sequence moves on
 * without waiting for the pulse to end.
 */
#include "Engine/Services/FeedbackHaptic.h"

#include "Engine/Core/Register.h"
#include "Engine/Services/HapticsService.h"
#include "Engine/Services/Services.h"

namespace Engine {

void FeedbackHaptic::Reflect(TypeBuilder<FeedbackHaptic>& t) {
    t.Field("milliseconds", &FeedbackHaptic::milliseconds, "length of the vibration pulse; 0 or less: none").Field("amplitude", &FeedbackHaptic::amplitude, "strength on the platform's vibration amplitude scale");
}

float FeedbackHaptic::PlayStep(FeedbackSequence&) {
    // Both values go through unchecked; a zero or negative length is passed on too.
    Services::Haptics().Vibrate(milliseconds, amplitude);
    return 0;
}

}  // namespace Engine

ENGINE_REGISTER(Engine::FeedbackHaptic, Engine::FeedbackStep)
