#include "Engine/Audio/OggFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include "Engine/Audio/WavFile.h"

// The library (libstb) carries the decoder; without this the header would compile it in.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Engine {

namespace {
// Bounds the memory a short file may ask for: the samples of a 64 MiB 16-bit WAV file.
constexpr size_t kMaxSamples = size_t(32) << 20;
constexpr size_t kChunkFrames = 4096;

// Whether the Ogg pages run whole from the first byte to the last and the last one ends the
// stream. The decoder itself stops quietly where a file is cut; this tells it apart.
bool PagesComplete(const uint8_t* bytes, size_t size) {
    size_t at = 0;
    bool ended = false;
    while (at < size) {
        if (size - at < 27 || std::memcmp(bytes + at, "OggS", 4) != 0) return false;
        const uint8_t flags = bytes[at + 5];
        const size_t segments = bytes[at + 26];
        if (size - at < 27 + segments) return false;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += bytes[at + 27 + i];
        const size_t page = 27 + segments + body;
        if (size - at < page) return false;
        ended = (flags & 0x04) != 0;
        at += page;
    }
    return ended;
}
}  // namespace

bool OggFile::Parse(const uint8_t* bytes, size_t size, SoundSamples& out, std::string& error) {
    out = SoundSamples{};
    if (!bytes || size < 4 || std::memcmp(bytes, "OggS", 4) != 0) {
        error = "not an Ogg file";
        return false;
    }
    if (size > size_t(INT_MAX)) {
        error = "the file is too large";
        return false;
    }
    int code = 0;
    std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> v(stb_vorbis_open_memory(bytes, int(size), &code, nullptr),
                                                         stb_vorbis_close);
    if (!v) {
        error = "not an Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v.get());
    if (info.channels < 1 || info.channels > 8) {
        error = "unsupported channel count " + std::to_string(info.channels);
        return false;
    }
    if (info.sample_rate < 1000 || info.sample_rate > 384000) {
        error = "unsupported sample rate " + std::to_string(info.sample_rate);
        return false;
    }
    if (!PagesComplete(bytes, size)) {
        error = "the stream is cut short (its pages end before the end of the stream)";
        return false;
    }
    const size_t channels = size_t(info.channels);
    std::vector<float> chunk(kChunkFrames * channels);
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(v.get(), info.channels, chunk.data(), int(chunk.size()));
        if (frames <= 0) break;
        if (out.data.size() + size_t(frames) * channels > kMaxSamples) {
            error = "the sound is too long";
            out = SoundSamples{};
            return false;
        }
        out.data.insert(out.data.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(size_t(frames) * channels));
    }
    // A page that does not decode ends the samples early: refuse it rather than play part of
    // the sound.
    if (int e = stb_vorbis_get_error(v.get()); e != VORBIS__no_error) {
        error = "broken Vorbis data (decoder error " + std::to_string(e) + ")";
        out = SoundSamples{};
        return false;
    }
    if (out.data.empty()) {
        error = "no samples";
        return false;
    }
    // The decoder may overshoot slightly on loud passages: keep the mixer's range.
    for (float& s : out.data) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    out.sampleRate = int(info.sample_rate);
    out.channels = info.channels;
    return true;
}

bool SoundFile::Parse(const uint8_t* bytes, size_t size, SoundSamples& out, std::string& error) {
    if (bytes && size >= 4 && std::memcmp(bytes, "OggS", 4) == 0) return OggFile::Parse(bytes, size, out, error);
    return WavFile::Parse(bytes, size, out, error);
}

}  // namespace Engine
