/*
 * Supplies the samples of a sound clip, either decoded from a content file or computed as a tone.
 * Read makes that choice and throws on failure; Load passes the error on, while Decode, used on
 * first access, logs it and stores an empty sound. The accessors go through samples(), so asking
 * for a length can trigger the decoding. Results are shared, immutable buffers that are replaced
 * whole, never edited.
 */
#include "Engine/Audio/SoundClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "Engine/Audio/OggFile.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentFile.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {
const bool enumRegistered = [] {
    RegisterEnum<SoundWave>({{"Sine", 0}, {"Square", 1}, {"Triangle", 2}, {"Saw", 3}, {"Noise", 4}});
    return true;
}();

constexpr double kMaxToneSeconds = 60;

SoundSamples MakeTone(SoundWave wave, float frequency, float seconds, float volume) {
    SoundSamples s;
    s.sampleRate = SoundClip::kToneRate;
    s.channels = 1;
    double length = std::isfinite(seconds) ? std::clamp(double(seconds), 0.0, kMaxToneSeconds) : 0.0;
    size_t frames = size_t(std::llround(length * s.sampleRate));
    s.data.resize(frames);
    // Half the sample rate is the highest pitch the samples can represent.
    const double f = std::isfinite(frequency) ? std::clamp(double(frequency), 0.0, s.sampleRate / 2.0) : 0.0;
    const float gain = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // Short fades at both ends keep the tone from clicking.
    const size_t fade = std::min(frames / 2, size_t(s.sampleRate / 200));
    uint32_t noise = 0x9e3779b9u;  // a private generator: sound must not move the game's random sequence
    for (size_t i = 0; i < frames; ++i) {
        // Computed from the frame index rather than summed up, so rounding errors do not build up
        // over a long tone.
        double phase = std::fmod(f * double(i) / s.sampleRate, 1.0);
        double v = 0;
        switch (wave) {
            case SoundWave::Sine: v = std::sin(2 * std::numbers::pi * phase); break;
            case SoundWave::Square: v = phase < 0.5 ? 1 : -1; break;
            // Rises from -1 at phase 0 to 1 at phase 0.5, then falls back; phases 0.25 and 0.75
            // both give 0.
            case SoundWave::Triangle: v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
            case SoundWave::Saw: v = 2 * phase - 1; break;
            case SoundWave::Noise:
                // This xorshift needs a non-zero state, since zero would stay zero. The fixed seed
                // makes each noise clip of equal length and volume identical.
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // Maps the 32-bit state onto -1 up to just below 1; 0x80000000 gives 0.
                v = double(noise) / 2147483648.0 - 1;
                break;
        }
        double env = 1;
        if (fade > 0) {
            // With the full fade of 220 frames, frame 0 is silent, frame 110 is at half gain, and
            // the last frame is silent again. A one-frame tone has no fade.
            if (i < fade) env = double(i) / double(fade);
            else if (i >= frames - fade) env = double(frames - 1 - i) / double(fade);
        }
        s.data[i] = float(v * env * gain);
    }
    return s;
}
}  // namespace

void SoundClip::Reflect(TypeBuilder<SoundClip>& b) {
    b.Field("file", &SoundClip::file,
            "WAV or Ogg Vorbis file inside the content folder, by its path, such as \"Sounds/Click.ogg\", at most "
            "64 MiB; empty: the clip is the tone below")
        .Field("toneWave", &SoundClip::toneWave, "without a file: the tone's wave form; Noise is hiss and ignores the frequency")
        .Field("toneFrequency", &SoundClip::toneFrequency,
               "without a file: pitch of the tone, hertz (440 is concert A), held within 0..22050")
        .Field("toneDuration", &SoundClip::toneDuration, "without a file: seconds of the tone, held within 0..60")
        .Field("toneVolume", &SoundClip::toneVolume, "without a file: loudness of the tone, 0..1")
        // The checker loads each clip, which decodes its file; this is the look without reading.
        .Validate([](const SoundClip& clip, std::vector<std::string>& problems) {
            ContentFile::Check("file", clip.file, MaxFileBytes, problems);
        });
}

SoundSamples SoundClip::ReadFile(const std::string& file) {
    const std::filesystem::path path = ContentFile::Resolve(file);
    const std::string bytes = ContentFile::Read(path, MaxFileBytes);
    SoundSamples s;
    std::string error;
    if (!SoundFile::Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), s, error))
        throw ContentError(path.string() + ": " + error);
    return s;
}

std::shared_ptr<const SoundSamples> SoundClip::Read() const {
    if (file.empty()) return std::make_shared<const SoundSamples>(MakeTone(toneWave, toneFrequency, toneDuration, toneVolume));
    try {
        return std::make_shared<const SoundSamples>(ReadFile(file));
    } catch (const ContentError& e) {
        // Adds the clip's name to the message, which so far names only the file.
        throw ContentError("Sound clip \"" + name() + "\": " + e.what());
    }
}

void SoundClip::Load() {
    // Cleared first, so a failed Read leaves no old sound behind; holders of the earlier shared
    // pointer keep their samples.
    _samples.reset();
    _samples = Read();
}

void SoundClip::Decode() const {
    try {
        _samples = Read();
    } catch (const ContentError& e) {
        Log::Error(std::string(e.what()) + ".");
        // A non-null empty sound marks the attempt as made, so later accesses neither read the
        // file nor log again.
        _samples = std::make_shared<const SoundSamples>();
    }
}

void SoundClip::SetSamples(SoundSamples samples) { _samples = std::make_shared<const SoundSamples>(std::move(samples)); }

void SoundClip::EnsureLoaded() const {
    // Only a missing buffer triggers decoding: changes to the file or tone fields after that take
    // effect at the next Load.
    if (!_samples) Decode();
}

const std::shared_ptr<const SoundSamples>& SoundClip::samples() const {
    EnsureLoaded();
    // The reference follows the member, so a caller that must keep the present samples across Load
    // or SetSamples copies the shared pointer.
    return _samples;
}

double SoundClip::length() const { return samples()->seconds(); }
int SoundClip::sampleRate() const { return samples()->sampleRate; }
int SoundClip::channels() const { return samples()->channels; }
size_t SoundClip::frames() const { return samples()->frames(); }

}  // namespace Engine

ENGINE_REGISTER(Engine::SoundClip, Engine::Asset)
