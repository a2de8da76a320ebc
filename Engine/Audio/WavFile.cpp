/*
 * Turns the bytes of a WAV file into interleaved float samples. Read loads the whole file into
 * memory and hands it to Parse, which walks the chunks to find the format and the data, checks the
 * format values, and only then sizes the output and converts. Because the checks come first, a
 * false return leaves the samples passed in untouched and puts the reason in the error text.
 */
#include "Engine/Audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

namespace Engine {

namespace {
// Builds the value byte by byte, low byte first, so it works at odd addresses and whatever the
// byte order of the machine.
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
// Bounds the memory a file may ask for: one hour of 8-channel 48 kHz audio.
constexpr size_t kMaxSamples = size_t(48000) * 3600 * 8;

// Parse has already limited format and bits to the pairs handled here, so the default case can
// only mean 32-bit integers.
float Decode(const uint8_t* p, uint16_t format, uint16_t bits) {
    if (format == kFloat) {
        double d;
        if (bits == 32) {
            float f;
            std::memcpy(&f, p, 4);
            d = f;
        } else {
            std::memcpy(&d, p, 8);
        }
        // A broken file must not feed NaN or infinity into the mixer.
        return std::isfinite(d) ? float(std::clamp(d, -16.0, 16.0)) : 0.0f;
    }
    switch (bits) {
        // 8-bit samples are unsigned with silence at 128: 0 gives -1, 255 gives about 0.992.
        case 8: return (float(p[0]) - 128.0f) / 128.0f;
        case 16: return float(int16_t(U16(p))) / 32768.0f;
        case 24: {
            // The three bytes go to the top of the word so that the shift back down copies the
            // sign: FF FF FF becomes 0xFFFFFF00, which is -256, and then -1.
            int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
            return float(v) / 8388608.0f;
        }
        default: return float(double(int32_t(U32(p))) / 2147483648.0);
    }
}
}  // namespace

bool WavFile::Parse(const uint8_t* bytes, size_t size, SoundSamples& out, std::string& error) {
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    const uint8_t* fmt = nullptr;
    size_t fmtSize = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint8_t* chunk = bytes + at;
        size_t declared = U32(chunk + 4);
        size_t available = size - at - 8;
        size_t length = declared < available ? declared : available;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !fmt) {
            fmt = chunk + 8;
            fmtSize = length;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
            data = chunk + 8;
            dataSize = length;
        }
        // A chunk that claims more than the file holds must be the last one; its length was
        // already cut to what is there.
        if (declared > available) break;
        // A 5-byte chunk moves on by 8 + 5 + 1 = 14.
        at += 8 + declared + (declared & 1);  // chunks are padded to even sizes
    }
    if (!fmt || fmtSize < 16) {
        error = "the format chunk is missing or too short";
        return false;
    }
    if (!data) {
        error = "the data chunk is missing";
        return false;
    }
    uint16_t format = U16(fmt);
    uint16_t channels = U16(fmt + 2);
    uint32_t rate = U32(fmt + 4);
    uint16_t blockAlign = U16(fmt + 12);
    uint16_t bits = U16(fmt + 14);
    if (format == kExtensible) {
        if (fmtSize < 40) {
            error = "the extensible format chunk is too short";
            return false;
        }
        format = U16(fmt + 24);  // first two bytes of the sub-format GUID
    }
    bool intOk = format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool floatOk = format == kFloat && (bits == 32 || bits == 64);
    if (!intOk && !floatOk) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return false;
    }
    if (channels < 1 || channels > 8) {
        error = "unsupported channel count " + std::to_string(channels);
        return false;
    }
    if (rate < 1000 || rate > 384000) {
        error = "unsupported sample rate " + std::to_string(rate);
        return false;
    }
    const size_t bytesPerSample = bits / 8;
    // Also keeps blockAlign above zero for the division below. 16-bit stereo needs at least 4; a
    // larger block is accepted and its extra bytes are skipped.
    if (blockAlign < channels * bytesPerSample) {
        error = "the block size " + std::to_string(blockAlign) + " is too small for the format";
        return false;
    }
    // Drops a partial last frame: 10 bytes in blocks of 4 give 2 frames.
    size_t frames = dataSize / blockAlign;
    // The product can't overflow: a block holds at least one byte per channel, so it is at most
    // dataSize.
    if (frames * channels > kMaxSamples) {
        error = "the file is too long";
        return false;
    }
    out.sampleRate = int(rate);
    out.channels = channels;
    out.data.resize(frames * channels);
    if (format == kPcm && bits == 16) {
        // The common case in a tight loop: the same values as Decode gives, without its switch.
        float* to = out.data.data();
        for (size_t f = 0; f < frames; ++f) {
            const uint8_t* frame = data + f * blockAlign;
            for (size_t c = 0; c < channels; ++c, frame += 2) *to++ = float(int16_t(U16(frame))) / 32768.0f;
        }
        return true;
    }
    for (size_t f = 0; f < frames; ++f) {
        const uint8_t* frame = data + f * blockAlign;
        for (size_t c = 0; c < channels; ++c) out.data[f * channels + c] = Decode(frame + c * bytesPerSample, format, bits);
    }
    return true;
}

bool WavFile::Read(const std::string& path, SoundSamples& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the file can't be opened";
        return false;
    }
    in.seekg(0, std::ios::end);
    std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, which must not reach the cast to size_t below.
    if (length < 0) {
        error = "the file can't be read";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) {
        error = "the file can't be read";
        return false;
    }
    return Parse(bytes.data(), bytes.size(), out, error);
}

}  // namespace Engine
