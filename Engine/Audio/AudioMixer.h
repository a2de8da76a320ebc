#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Audio/AudioOutput.h"

namespace Engine {

// Mixes voices into interleaved stereo float frames at a device rate, resampling each voice
// linearly. Not thread-safe: the device output guards it with the device lock. Mixing neither
// allocates nor frees; finished voices are dropped by the next call from the owning thread.
class AudioMixer {
public:
    explicit AudioMixer(int deviceRate = 48000) : _deviceRate(deviceRate > 0 ? deviceRate : 48000) {}

    void Start(uint32_t voice, const AudioOutput::Voice& v);
    void Update(uint32_t voice, float volume, float rate, bool loop);
    void Stop(uint32_t voice);
    void SetMasterVolume(float volume) { _master = volume; }

    // Writes `frames` stereo frames to `out` (2 x frames floats), clamped to [-1, 1].
    void Mix(float* out, int frames);

    int deviceRate() const { return _deviceRate; }
    // Voices still sounding (finished ones count until the next Start, Update or Stop).
    size_t VoiceCount() const;

private:
    struct Active {
        uint32_t id;
        AudioOutput::Voice v;
        double position;  // in source frames
        bool done;
    };
    void Reap();

    std::vector<Active> _voices;
    int _deviceRate;
    float _master = 1;
};

}  // namespace Engine
