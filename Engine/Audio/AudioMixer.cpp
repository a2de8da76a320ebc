/*
 * Sums the voices into one stereo buffer, reading each at a fractional source position that moves
 * on with every output frame. Mix only marks a voice as done; Start and Update erase marked voices
 * through Reap, so no sample data is released while mixing.
 */
#include "Engine/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void AudioMixer::Reap() {
    std::erase_if(_voices, [](const Active& a) { return a.done; });
}

void AudioMixer::Start(uint32_t voice, const AudioOutput::Voice& v) {
    Reap();
    // The old voice with this id ends even when the new one has no samples and is not started.
    Stop(voice);
    if (!v.samples || v.samples->frames() == 0) return;
    // Converts seconds to source frames: 0.5 s at 44100 Hz is frame 22050.
    double start = std::max(0.0, v.startSeconds) * v.samples->sampleRate;
    _voices.push_back({voice, v, start, false});
}

void AudioMixer::Update(uint32_t voice, float volume, float rate, bool loop) {
    Reap();
    for (Active& a : _voices)
        if (a.id == voice) {
            a.v.volume = volume;
            a.v.rate = rate;
            a.v.loop = loop;
        }
}

void AudioMixer::Stop(uint32_t voice) {
    std::erase_if(_voices, [voice](const Active& a) { return a.id == voice; });
}

size_t AudioMixer::VoiceCount() const {
    return size_t(std::count_if(_voices.begin(), _voices.end(), [](const Active& a) { return !a.done; }));
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * std::max(frames, 0), 0.0f);
    for (Active& a : _voices) {
        if (a.done) continue;
        const SoundSamples& s = *a.v.samples;
        const size_t n = s.frames();
        const int ch = s.channels;
        const float* d = s.data.data();
        // Source frames per output frame: 24000 Hz sound on a 48000 Hz device at rate 1 moves by
        // 0.5. The floor of 0.01 keeps the position moving, so a voice that does not loop still
        // ends.
        const double step = double(s.sampleRate) / _deviceRate * std::max(a.v.rate, 0.01f);
        const float gain = a.v.volume * _master;
        for (int f = 0; f < frames; ++f) {
            if (a.position >= double(n)) {
                if (!a.v.loop) {
                    a.done = true;
                    break;
                }
                // Keeps the overshoot, so the loop stays in time: with 100 frames, 100.5 becomes
                // 0.5.
                a.position = std::fmod(a.position, double(n));
            }
            size_t i = size_t(a.position);
            float t = float(a.position - double(i));
            // At the last frame a loop blends towards frame 0, while a single pass holds its last
            // sample.
            size_t j = i + 1 < n ? i + 1 : (a.v.loop ? 0 : i);
            float l = d[i * ch] + (d[j * ch] - d[i * ch]) * t;
            // Mono goes to both sides; channels beyond the second are not read.
            float r = l;
            if (ch > 1) r = d[i * ch + 1] + (d[j * ch + 1] - d[i * ch + 1]) * t;
            out[2 * f] += l * gain;
            out[2 * f + 1] += r * gain;
            a.position += step;
        }
        // Catches a voice that ended exactly with this buffer, so VoiceCount drops it without
        // another Mix.
        if (!a.v.loop && a.position >= double(n)) a.done = true;
    }
    for (int k = 0; k < 2 * frames; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

}  // namespace Engine
