/*
 * Plays named sound cues through a pool of sound sources that is filled when the component is
 * created. Enabling the board registers it with TarnSound, which passes play requests on to it. A
 * request finds its cue by name, passes a per-cue spacing check in real time, then takes the next
 * live source in rotation and raises TarnSound's event.
 */
#include "Tarn/Utilities/SoundBoard.h"

#include <algorithm>

#include "Engine/Audio/SoundClip.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Tarn/Utilities/FeedbackSwitches.h"
#include "Tarn/Utilities/TarnSound.h"

namespace Tarn {

namespace {
constexpr int32_t kMaxVoices = 32;
}

void SoundCue::Reflect(Engine::RecordBuilder<SoundCue>& r) {
    r.Field("name", &SoundCue::name, "name the game plays the cue by (Click, Purchase, MergePop, Launch, SwordHit, BowShot, Death, CoinPickup, Win, Lose)")
        .Field("clip", &SoundCue::clip, "sound played (empty: the cue is silent)")
        .Field("volume", &SoundCue::volume, "0..1")
        .Field("spacing", &SoundCue::spacing, "seconds of real time before the cue may sound again; plays asked for sooner are skipped");
}

void SoundBoard::Reflect(Engine::TypeBuilder<SoundBoard>& t) {
    t.Field("cues", &SoundBoard::cues, "the board's event sounds").Field("voices", &SoundBoard::voices, "sound sources made on this object, so at most this many cues overlap (1..32)");
}

void SoundBoard::OnCreated() {
    // At least one source is made: voices 0 gives 1, and 50 gives 32.
    const int32_t count = std::clamp(voices, int32_t(1), kMaxVoices);
    for (int32_t i = 0; i < count; ++i) {
        Engine::SoundSource* source = sceneObject().Add<Engine::SoundSource>();
        source->playOnStart = false;
        _sources.emplace_back(source);
    }
    _lastTime.assign(cues.size(), -1.0);
}

void SoundBoard::OnEnabled() {
    TarnSound::Get()._board = Engine::Ptr<SoundBoard>(this);
    FeedbackSwitches::ApplySound();
}

void SoundBoard::OnDisabled() {
    // Another board enabled since then holds the slot and must keep it, so only the board's own
    // entry is cleared.
    if (TarnSound::Get()._board.Get() == this) TarnSound::Get()._board = {};
}

const SoundCue* SoundBoard::Find(const std::string& cue) const {
    for (const SoundCue& c : cues)
        if (c.name == cue) return &c;
    return nullptr;
}

bool SoundBoard::Play(const std::string& cue) {
    const SoundCue* found = Find(cue);
    if (!found || !found->clip || _sources.empty()) return false;
    const size_t index = size_t(found - cues.data());
    // Times are matched to cues by index, so a changed cue count discards the whole history.
    if (_lastTime.size() != cues.size()) _lastTime.assign(cues.size(), -1.0);
    const double now = Engine::Time::RealNow();
    if (_lastTime[index] >= 0 && now - _lastTime[index] < found->spacing) return false;
    Engine::SoundSource* source = nullptr;
    // Tries each source at most once, skipping pointers that have gone null.
    for (size_t tried = 0; tried < _sources.size() && !source; ++tried) {
        source = _sources[_next].Get();
        _next = (_next + 1) % _sources.size();
    }
    if (!source) return false;
    // Stamped only once a source is found, so a failed request does not use up the spacing.
    _lastTime[index] = now;
    source->clip = found->clip;
    source->volume = found->volume;
    source->pitch = 1;
    source->Play();
    TarnSound::Played().Raise(found->name, found->clip->name());
    return true;
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::SoundBoard, Engine::Component)
