// Feeds arbitrary bytes to the WAV decoder: every input must end in samples or a reason, never
// a crash, a hang or an allocation beyond what the bytes can hold.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/Audio/SoundSamples.h"
#include "Engine/Audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::SoundSamples samples;
    std::string error;
    if (Engine::WavFile::Parse(data, size, samples, error)) {
        // Whole frames only.
        if (samples.channels <= 0 || samples.data.size() % size_t(samples.channels) != 0) __builtin_trap();
    }
    return 0;
}
