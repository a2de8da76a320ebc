#pragma once
#include <cstddef>
#include <vector>

namespace Engine {

// Decoded sound: interleaved float samples in [-1, 1].
struct SoundSamples {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> data;

    size_t frames() const { return channels > 0 ? data.size() / size_t(channels) : 0; }
    double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

}  // namespace Engine
