#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/Audio/SoundSamples.h"

namespace Engine {

// Reads Ogg Vorbis files (stb's decoder): any sample rate the WAV reader takes, up to 8
// channels, decoded whole into float samples.
namespace OggFile {
// False with a reason in `error` for anything that is not such a file, and for a stream that
// breaks off or decodes to more samples than the largest WAV file holds.
bool Parse(const uint8_t* bytes, size_t size, SoundSamples& out, std::string& error);
}  // namespace OggFile

// WAV or Ogg Vorbis, told apart by the first bytes ("RIFF" or "OggS").
namespace SoundFile {
bool Parse(const uint8_t* bytes, size_t size, SoundSamples& out, std::string& error);
}  // namespace SoundFile

}  // namespace Engine
