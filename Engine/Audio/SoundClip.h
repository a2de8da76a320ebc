#pragma once
#include <memory>
#include <string>

#include "Engine/Audio/SoundSamples.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/Reflection.h"

namespace Engine {

enum class SoundWave { Sine, Square, Triangle, Saw, Noise };

// A piece of sound: a WAV or Ogg Vorbis file of the content folder (`file`, its path such as
// "Sounds/Click.ogg"; told apart by their first bytes), or, without a file, a generated tone.
// Authored as content/Resources/<name>.json.
class SoundClip : public Asset {
public:
    std::string file;  // relative to the content folder, and inside it
    // The largest sound file read (about six minutes of 16-bit stereo at 48 kHz).
    static constexpr size_t MaxFileBytes = size_t(64) << 20;
    SoundWave toneWave = SoundWave::Sine;
    float toneFrequency = 440;
    float toneDuration = 0.25f;
    float toneVolume = 0.5f;

    static void Reflect(TypeBuilder<SoundClip>& b);
    void OnLoaded() override { Load(); }

    // Reads the file or makes the tone. A file that can't be read or decoded throws
    // ContentError naming it (loading the asset fails with it). Clips made in code load on first
    // use instead, where such a file logs the error and leaves the clip silent and empty.
    void Load();
    // The samples of a sound file of the content folder; throws ContentError naming the file.
    static SoundSamples ReadFile(const std::string& file);
    // Replaces the sound with samples made in code.
    void SetSamples(SoundSamples samples);

    double length() const;  // seconds
    int sampleRate() const;
    int channels() const;
    size_t frames() const;
    const std::shared_ptr<const SoundSamples>& samples() const;

    static constexpr int kToneRate = 44100;

private:
    std::shared_ptr<const SoundSamples> Read() const;
    void Decode() const;
    void EnsureLoaded() const;
    mutable std::shared_ptr<const SoundSamples> _samples;
};

}  // namespace Engine
