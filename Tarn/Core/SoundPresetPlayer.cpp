/*
 * Plays a sound source with settings drawn at random. Reinit draws a preset and writes its clip,
 * pitch and volume onto the source; Play and the first frame both go through it before starting
 * the source. Creation and the first frame each try to take over the source's own play-on-start,
 * and _playOnStart carries the result from one to the other.
 */
#include "Tarn/Core/SoundPresetPlayer.h"

#include "Engine/Audio/SoundClip.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Register.h"
#include "Tarn/Core/RandomEntry.h"
#include "Tarn/Core/SoundPreset.h"
#include "Tarn/Utilities/EnumerableSugar.h"

namespace Tarn {

using Tarn::Utilities::EnumerableSugar;

void SoundPresetPlayer::Reflect(Engine::TypeBuilder<SoundPresetPlayer>& t) {
    t.Field("soundPresets", &SoundPresetPlayer::soundPresets, "presets drawn from with equal chance on each play; must not be empty")
        .Field("_audioSource", &SoundPresetPlayer::_audioSource, "sound source played (empty: the one on this object)")
        .Method("Reinit", &SoundPresetPlayer::Reinit)
        .Method("Play", &SoundPresetPlayer::Play);
}

void SoundPresetPlayer::FindSource() {
    if (!_audioSource) _audioSource = Get<Engine::SoundSource>();
}

void SoundPresetPlayer::OnCreated() {
    FindSource();
    TakeOverPlayOnStart();
}

// Runs twice in a normal start: after a takeover on creation the source's flag is already clear,
// so the second call returns early and _playOnStart stays true.
void SoundPresetPlayer::TakeOverPlayOnStart() {
    Engine::SoundSource* source = _audioSource.Get();
    if (!source || !source->playOnStart) return;
    _playOnStart = true;
    source->playOnStart = false;
    // A source enabled before this moment already sounded its authored clip.
    source->Stop();
}

void SoundPresetPlayer::OnFirstFrame() {
    // A source that came after this component on creation (or was found only now) is taken over
    // here, before the one play with the drawn clip.
    FindSource();
    TakeOverPlayOnStart();
    // Draws even when nothing is to be played, so an empty preset list throws here on the first
    // frame.
    Reinit();
    Engine::SoundSource* source = _audioSource.Get();
    if (source && _playOnStart) source->Play();
}

void SoundPresetPlayer::Reinit() {
    if (EnumerableSugar::IsNullOrEmpty(soundPresets)) throw Engine::EmptyError(EnumerableSugar::kEmptyArrayMessage);
    const SoundPreset* preset = detail::RandomEntry(soundPresets);
    FindSource();
    Engine::SoundClip* clip = detail::RandomEntry(preset->clips);
    // Without a clip the source keeps its former clip, pitch and volume, and Play then starts it
    // with those.
    if (!clip) return;
    const float pitch = Engine::Random::Range(preset->pitch.x, preset->pitch.y);
    const float volume = Engine::Random::Range(preset->volume.x, preset->volume.y);
    Engine::SoundSource* source = _audioSource.Get();
    if (!source) return;
    source->clip = clip;
    source->SetPitch(pitch);
    source->SetVolume(volume);
}

void SoundPresetPlayer::Play() {
    Reinit();
    if (Engine::SoundSource* source = _audioSource.Get()) source->Play();
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::SoundPresetPlayer, Tarn::Utilities::SmartScript)
