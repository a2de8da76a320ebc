#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/Audio/SoundSamples.h"

namespace Engine {

// Reads RIFF/WAVE files: integer PCM of 8, 16, 24 or 32 bits and float of 32 or 64 bits, plain
// or in the extensible format, any number of channels up to 8.
namespace WavFile {
// False with a reason in `error` for anything that is not such a file. A data chunk cut short
// by the end of the file keeps the whole frames that are there.
bool Parse(const uint8_t* bytes, size_t size, SoundSamples& out, std::string& error);
bool Read(const std::string& path, SoundSamples& out, std::string& error);
}  // namespace WavFile

}  // namespace Engine
