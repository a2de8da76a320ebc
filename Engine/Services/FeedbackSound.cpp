#include "Engine/Services/FeedbackSound.h"

#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Log.h"

namespace Engine {

void FeedbackSound::Reflect(TypeBuilder<FeedbackSound>& t) {
    t.Field("source", &FeedbackSound::source, "sound source played from the start of its clip (empty: the first on the step's object)").Field("waitForEnd", &FeedbackSound::waitForEnd, "the sequence waits until the clip has played once through (at the source's pitch)");
}

float FeedbackSound::PlayStep(FeedbackSequence&) {
    SoundSource* s = source.Get();
    if (!s) {
        // Only a source left unset falls back to the object's own; one that was set but no longer
        // resolves ends in the warning.
        if (source.id().index == 0) s = sceneObject().Get<SoundSource>();
        if (!s) {
            Log::Warning("The feedback sound on " + sceneObject().ToString() + " has no sound source.");
            return 0;
        }
    }
    s->Play();
    if (!waitForEnd || !s->IsPlaying() || !s->clip) return 0;
    // The floor bounds the wait at low pitches. Above it, a 2 s clip at pitch 0.5 waits 4 s.
    const float pitch = s->pitch > SoundSource::kMinPitch ? s->pitch : SoundSource::kMinPitch;
    return float(s->clip->length() / pitch);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::FeedbackSound, Engine::FeedbackStep)
