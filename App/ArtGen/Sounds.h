#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ArtGen {

constexpr int kSoundRate = 22050;

struct Sound {
    const char* name;  // the file is Sounds/<name>.wav
    const char* soundsLike;
    std::vector<float> (*make)();  // mono samples in [-1, 1] at kSoundRate
};

// Every sound of the game, in the order they are written.
std::vector<Sound> Sounds();

// 16-bit mono PCM RIFF/WAVE bytes of the samples (clipped to [-1, 1]).
std::vector<uint8_t> WavBytes(const std::vector<float>& samples, int rate);

}  // namespace ArtGen
