#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Audio/SoundSamples.h"

namespace Engine {

// Where playing voices go: nowhere (headless runs, tests) or a sound device. The engine decides
// on its own clock when a voice has ended; an output only has to sound it meanwhile.
class AudioOutput {
public:
    struct Voice {
        std::shared_ptr<const SoundSamples> samples;
        float volume = 1;
        float rate = 1;  // playback speed: the source's pitch
        bool loop = false;
        double startSeconds = 0;  // position in the clip to start from
    };

    virtual ~AudioOutput() = default;
    virtual const char* name() const = 0;
    virtual void Start(uint32_t voice, const Voice& v) = 0;
    virtual void Update(uint32_t voice, float volume, float rate, bool loop) = 0;
    virtual void Stop(uint32_t voice) = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

// Plays nothing; remembers which voices would be sounding, for tests.
class NullAudioOutput : public AudioOutput {
public:
    const char* name() const override { return "null"; }
    void Start(uint32_t voice, const Voice& v) override;
    void Update(uint32_t voice, float volume, float rate, bool loop) override;
    void Stop(uint32_t voice) override;
    void SetMasterVolume(float volume) override { _master = volume; }

    size_t VoiceCount() const { return _voices.size(); }
    const Voice* Find(uint32_t voice) const;
    int starts() const { return _starts; }
    float masterVolume() const { return _master; }

private:
    std::vector<std::pair<uint32_t, Voice>> _voices;
    int _starts = 0;
    float _master = 1;
};

}  // namespace Engine
