#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Audio/AudioOutput.h"
#include "Engine/Core/Application.h"

namespace Engine {

class SoundSource;

// The application's sound: the output voices go to (the null output until a window build asks
// for the device) and the sources that are playing, whose volume and pitch it passes on to the
// output once per frame (FrameHook::Render, before drawing).
class AudioSystem : public EngineModule {
public:
    AudioSystem();
    ~AudioSystem() override;

    static AudioSystem& Get() { return Application::Current().Module<AudioSystem>(); }

    AudioOutput& output() { return *_output; }
    // Swaps the output; playing sources carry on in the new one. Null restores the null output.
    void UseOutput(std::unique_ptr<AudioOutput> output);
    // Switches to the SDL device output; false (and the null output stays) when there is none.
    bool UseDeviceOutput(const char* driver = nullptr);
    // The null output while it is in use, else null.
    NullAudioOutput* nullOutput() { return dynamic_cast<NullAudioOutput*>(_output.get()); }

    float masterVolume() const { return _master; }
    void SetMasterVolume(float volume);

    size_t PlayingCount() const { return _playing.size(); }
    void Step();

private:
    friend class SoundSource;
    uint32_t NewVoice() { return ++_lastVoice; }
    void Track(SoundSource& s);
    void Untrack(SoundSource& s);

    std::unique_ptr<AudioOutput> _output;
    std::vector<SoundSource*> _playing;
    uint32_t _lastVoice = 0;
    float _master = 1;
    int _hook = 0;
};

}  // namespace Engine
