/*
 * Makes a sequence pause by returning the configured seconds, unchanged, as the time to wait
 * before the next step.
 */
#include "Engine/Services/FeedbackDelay.h"

#include "Engine/Core/Register.h"

namespace Engine {

void FeedbackDelay::Reflect(TypeBuilder<FeedbackDelay>& t) { t.Field("seconds", &FeedbackDelay::seconds, "how long the sequence waits before its next step"); }

float FeedbackDelay::PlayStep(FeedbackSequence&) { return seconds; }

}  // namespace Engine

ENGINE_REGISTER(Engine::FeedbackDelay, Engine::FeedbackStep)
