#include "Engine/Audio/OggFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Engine/Audio/WavFile.h"

// The library (libstb) carries the decoder; without this the header would compile it in.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Engine {

namespace {
// Bounds the memory a short file may ask for: the samples of a 64 MiB 16-bit WAV file.
constexpr size_t kMaxSamples = size_t(32) << 20;
constexpr size_t kChunkFrames = 4096;
// The decoder's working memory: its tables for the stream's codebooks and the current frame.
constexpr size_t kFirstArenaBytes = size_t(256) << 10;
constexpr size_t kMaxArenaBytes = size_t(16) << 20;

uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Whether a Vorbis comment header's lengths stay within it. The decoder trusts them (and would
// write past its tables for a count that overflows), so they are checked first.
bool CommentsFit(const std::vector<uint8_t>& packet) {
    if (packet.size() < 7 || packet[0] != 3 || std::memcmp(packet.data() + 1, "vorbis", 6) != 0) return false;
    size_t at = 7;
    auto take = [&](size_t n) {
        if (packet.size() - at < n) return false;
        at += n;
        return true;
    };
    if (!take(4)) return false;
    if (!take(U32(packet.data() + at - 4))) return false;  // the vendor
    if (!take(4)) return false;
    const uint32_t count = U32(packet.data() + at - 4);
    for (uint32_t i = 0; i < count; ++i) {
        if (!take(4) || !take(U32(packet.data() + at - 4))) return false;
    }
    return take(1);  // the framing bit
}

// Why the Ogg framing cannot be decoded safely, or empty: the pages must run whole from the
// first byte to the last, the last one ending the stream (the decoder itself stops quietly where
// a file is cut), and the stream's comment header must hold together.
std::string FramingProblem(const uint8_t* bytes, size_t size) {
    size_t at = 0;
    bool ended = false;
    uint32_t serial = 0;
    std::vector<std::vector<uint8_t>> packets(1);  // the first two of the first stream
    while (at < size) {
        if (size - at < 27 || std::memcmp(bytes + at, "OggS", 4) != 0) return "a broken or cut Ogg page";
        const uint8_t flags = bytes[at + 5];
        const size_t segments = bytes[at + 26];
        if (size - at < 27 + segments) return "a broken or cut Ogg page";
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += bytes[at + 27 + i];
        const size_t page = 27 + segments + body;
        if (size - at < page) return "the stream is cut short (its last page is incomplete)";
        if (at == 0) serial = U32(bytes + at + 14);
        if (U32(bytes + at + 14) == serial) {
            const uint8_t* data = bytes + at + 27 + segments;
            for (size_t i = 0; i < segments && packets.size() <= 2; ++i) {
                const size_t n = bytes[at + 27 + i];
                packets.back().insert(packets.back().end(), data, data + n);
                data += n;
                if (n < 255) packets.emplace_back();  // a packet ends with a segment shorter than 255
            }
        }
        ended = (flags & 0x04) != 0;
        at += page;
    }
    if (!ended) return "the stream is cut short (its pages end before the end of the stream)";
    if (packets.size() < 3) return "no Vorbis headers";
    if (!CommentsFit(packets[1])) return "a broken Vorbis comment header";
    return {};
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
    if (std::string problem = FramingProblem(bytes, size); !problem.empty()) {
        error = problem;
        return false;
    }
    // The decoder works in memory of ours: what a file may make it take is bounded, and a stream
    // it gives up on mid-setup cannot leave any of it behind (its own allocations would leak
    // there). It cannot say beforehand how much a stream needs: grow until it is enough.
    std::unique_ptr<char[]> arena;
    int code = 0;
    std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> v(nullptr, stb_vorbis_close);
    for (size_t arenaBytes = kFirstArenaBytes; arenaBytes <= kMaxArenaBytes; arenaBytes *= 4) {
        arena.reset(new char[arenaBytes]);
        stb_vorbis_alloc alloc{arena.get(), int(arenaBytes)};
        v.reset(stb_vorbis_open_memory(bytes, int(size), &code, &alloc));
        if (v || code != VORBIS_outofmem) break;
    }
    if (!v) {
        error = code == VORBIS_outofmem ? "the stream needs more decoder memory than allowed"
                                        : "not an Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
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
