/*
 * Keeps the playing sound sources in step with one output, which can be swapped while they play.
 * _playing holds raw pointers, and each source stores its index in _slot, or -1 when untracked.
 * _output is never null, because a NullAudioOutput fills in when no other is given.
 */
#include "Engine/Audio/AudioSystem.h"

#include "Engine/Audio/SdlAudioOutput.h"
#include "Engine/Audio/SoundSource.h"

namespace Engine {

AudioSystem::AudioSystem() : _output(std::make_unique<NullAudioOutput>()) {
    _hook = Application::Current().AddHook(FrameHook::Render, [this] { Step(); }, -100);
}

AudioSystem::~AudioSystem() {
    // A source may outlive the system, so it is marked as untracked.
    for (SoundSource* s : _playing) s->_slot = -1;
    if (Application::Exists()) Application::Current().RemoveHook(_hook);
}

void AudioSystem::UseOutput(std::unique_ptr<AudioOutput> output) {
    _output = output ? std::move(output) : std::make_unique<NullAudioOutput>();
    _output->SetMasterVolume(_master);
    // The new output knows no voices yet, so each source starts again under its old id at its
    // current time.
    for (SoundSource* s : _playing) {
        s->Rebase();
        _output->Start(s->_voice, {s->_samples, s->mute ? 0.0f : s->volume, s->_rate, s->loop, s->time()});
    }
}

bool AudioSystem::UseDeviceOutput(const char* driver) {
    auto out = SdlAudioOutput::Open(driver);
    if (!out) return false;
    UseOutput(std::move(out));
    return true;
}

void AudioSystem::SetMasterVolume(float volume) {
    _master = volume < 0 ? 0 : volume;
    _output->SetMasterVolume(_master);
}

void AudioSystem::Track(SoundSource& s) {
    if (s._slot >= 0) return;
    s._slot = int(_playing.size());
    _playing.push_back(&s);
}

void AudioSystem::Untrack(SoundSource& s) {
    if (s._slot < 0) return;
    size_t i = size_t(s._slot);
    // The last source fills the gap. If `s` is itself the last, this sets its slot to `i` again,
    // so the -1 must come afterwards.
    _playing[i] = _playing.back();
    _playing[i]->_slot = int(i);
    _playing.pop_back();
    s._slot = -1;
}

void AudioSystem::Step() {
    for (size_t i = 0; i < _playing.size();) {
        SoundSource& s = *_playing[i];
        if (!s.IsPlaying()) {
            _output->Stop(s._voice);
            s._playing = false;
            s._voice = 0;
            Untrack(s);
            // `i` stays, because Untrack has moved another source into this place.
            continue;
        }
        s.Rebase();
        s.Send();
        ++i;
    }
}

}  // namespace Engine
