#pragma once
#include <cstdint>
#include <memory>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioOutput.h"

namespace Engine {

// Sounds voices on the default audio device through SDL2, mixing on SDL's audio thread.
class SdlAudioOutput : public AudioOutput {
public:
    // Null when SDL's audio can't start or no device opens (a machine without sound); never
    // throws. `driver` picks an SDL audio driver by name ("dummy", "pulseaudio", ...).
    static std::unique_ptr<SdlAudioOutput> Open(const char* driver = nullptr);
    ~SdlAudioOutput() override;

    const char* name() const override { return "SDL"; }
    void Start(uint32_t voice, const Voice& v) override;
    void Update(uint32_t voice, float volume, float rate, bool loop) override;
    void Stop(uint32_t voice) override;
    void SetMasterVolume(float volume) override;

    int deviceRate() const { return _mixer.deviceRate(); }
    size_t VoiceCount() const;

private:
    SdlAudioOutput(uint32_t device, int rate);
    static void Callback(void* self, uint8_t* stream, int length);

    uint32_t _device;
    AudioMixer _mixer;
};

}  // namespace Engine
