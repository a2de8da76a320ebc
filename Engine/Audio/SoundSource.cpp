/*
 * Plays one clip through a voice of the audio output and works out the position from the clock
 * rather than asking the output. Play takes a voice and records a start time, a start position and
 * a rate; Position extends that line to now, and Rebase begins a new line when the pitch has
 * changed. Send passes settings on only when one differs from what was last sent. It sends the
 * rate stored by Rebase, so a new pitch has to go through Rebase first.
 */
#include "Engine/Audio/SoundSource.h"

#include <cmath>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"

namespace Engine {

void SoundSource::Reflect(TypeBuilder<SoundSource>& b) {
    b.Field("clip", &SoundSource::clip, "the sound played (empty: nothing plays, and Play logs a warning)")
        .Field("volume", &SoundSource::volume, "loudness, times the master volume; 1 as recorded, 0 silent, above 1 louder (and may "
               "distort)")
        .Field("pitch", &SoundSource::pitch,
               "playback speed, which moves the pitch with it: 2 plays an octave higher in half the time; below 0.01 "
               "counts as 0.01")
        .Field("playOnStart", &SoundSource::playOnStart,
               "play from the beginning whenever the component is switched on (object created or activated)")
        .Field("loop", &SoundSource::loop, "start the clip again when it ends, until stopped")
        .Field("mute", &SoundSource::mute, "silence it while it goes on playing")
        .Method("Play", &SoundSource::Play)
        .Method("Stop", &SoundSource::Stop);
}

void SoundSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning(ToString() + ": a disabled sound source can't play.");
        return;
    }
    SoundClip* c = clip.Get();
    if (!c) {
        Log::Warning(ToString() + " has no clip to play.");
        return;
    }
    // Gives up the old voice first; otherwise NewVoice would overwrite its number and this source
    // could no longer stop it.
    Stop();
    AudioSystem& sys = AudioSystem::Get();
    _samples = c->samples();
    _length = _samples->seconds();
    _voice = sys.NewVoice();
    _playing = true;
    _startReal = Time::RealNowPrecise();
    _startPosition = 0;
    _rate = Rate();
    _sentVolume = mute ? 0.0f : volume;
    _sentRate = _rate;
    _sentLoop = loop;
    sys.output().Start(_voice, {_samples, _sentVolume, _rate, loop, 0});
    sys.Track(*this);
}

void SoundSource::Stop() {
    // IsPlaying doesn't clear _playing when a clip runs out, so a later Stop still releases the
    // voice and untracks the source.
    if (!_playing) return;
    _playing = false;
    if (auto* sys = Application::Current().FindModule<AudioSystem>()) {
        sys->output().Stop(_voice);
        sys->Untrack(*this);
    }
    _voice = 0;
}

void SoundSource::SetPitch(float value) {
    Rebase();  // the time so far ran at the old pitch
    pitch = value;
    Rebase();
    Send();
}

void SoundSource::SetVolume(float value) {
    volume = value;
    Send();
}

void SoundSource::Send() {
    if (!_playing) return;
    auto* sys = Application::Current().FindModule<AudioSystem>();
    float vol = mute ? 0.0f : volume;
    if (!sys || (vol == _sentVolume && _rate == _sentRate && loop == _sentLoop)) return;
    sys->output().Update(_voice, vol, _rate, loop);
    _sentVolume = vol;
    _sentRate = _rate;
    _sentLoop = loop;
}

double SoundSource::Position() const { return _startPosition + (Time::RealNowPrecise() - _startReal) * _rate; }

void SoundSource::Rebase() const {
    float r = Rate();
    if (r == _rate) return;
    // Must come first, as Position needs the old start time and rate. After 3 s at rate 1, a pitch
    // of 2 stores position 3, and 2 s later Position gives 3 + 2 * 2 = 7.
    _startPosition = Position();
    _startReal = Time::RealNowPrecise();
    _rate = r;
}

bool SoundSource::IsPlaying() const {
    // A clip of no length doesn't count as playing even when looped, which also keeps a zero
    // divisor out of the fmod in time().
    if (!_playing || _length <= 0) return false;
    if (loop) return true;
    Rebase();
    // A hair of slack so that a clip of 0.5 s ends after exactly 0.5 s of frames.
    return Position() < _length - 1e-9;
}

double SoundSource::time() const {
    if (!IsPlaying()) return 0;
    double p = Position();
    // A 2 s loop at position 5 reads 1.
    return loop ? std::fmod(p, _length) : p;
}

void SoundSource::OnEnabled() {
    if (playOnStart && clip) Play();
}

void SoundSource::OnDisabled() { Stop(); }

}  // namespace Engine

ENGINE_REGISTER(Engine::SoundSource, Engine::Component)
