/*
 * Builds WAV files in memory and checks that the parser decodes or refuses them, then checks sound
 * clips that make their own tones or load files. Wav::Make lays out a whole file from a few
 * parameters, including deliberately odd ones, and Le16 supplies 16-bit sample bytes. The clip
 * tests go through length() and samples(), which produce the sound on demand, and through Load(),
 * which throws on failure. The last one needs a real folder with a link, a pipe and an oversized
 * file, and sets the global content folder for its duration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "Engine/Audio/SoundClip.h"
#include "Engine/Audio/WavFile.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Error.h"
#include "Engine/Log/Log.h"
#include "Support/TempDir.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Builds WAV files byte by byte.
struct Wav {
    std::vector<uint8_t> bytes;
    // Byte by byte: g++ 12 misreads range inserts into an empty vector as overflows.
    void Raw(const void* p, size_t n) {
        for (size_t i = 0; i < n; ++i) bytes.push_back(static_cast<const uint8_t*>(p)[i]);
    }
    // Reads exactly four characters, so the text must have at least that many; "fmt " needs its
    // trailing space.
    void Tag(const char* t) { Raw(t, 4); }
    void U16(uint16_t v) {
        // Lowest byte first, as RIFF files store numbers, whatever the machine's own order: 0x1234
        // becomes 34 12.
        for (int i = 0; i < 2; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
    }

    // format 1 (PCM), 3 (float) or 0xFFFE (extensible, with `sub` inside).
    static Wav Make(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& data,
                    uint16_t sub = 1, bool oddChunkFirst = false, int32_t dataSizeDelta = 0) {
        Wav w;
        w.Tag("RIFF");
        w.U32(0);  // patched below
        w.Tag("WAVE");
        if (oddChunkFirst) {
            w.Tag("LIST");
            // The stated size leaves out the pad byte, yet a reader must step over it: moving on
            // by 3 instead of 4 would land on the pad and miss the "fmt " tag.
            w.U32(3);
            w.Raw("abc\0", 4);  // three bytes and the pad byte
        }
        w.Tag("fmt ");
        // Bytes in one frame: 2 channels of 16 bits give 4. The division rounds down, so 12-bit
        // mono gives 1, and no channels give 0.
        uint16_t block = uint16_t(channels * bits / 8);
        // The extensible form adds 24 bytes to the plain 16: a two-byte length, then the 22 bytes
        // it announces (2 + 4 + 2 + 14).
        w.U32(format == 0xFFFE ? 40 : 16);
        w.U16(format);
        w.U16(channels);
        w.U32(rate);
        w.U32(rate * block);
        w.U16(block);
        w.U16(bits);
        if (format == 0xFFFE) {
            w.U16(22);
            w.U16(bits);
            w.U32(0);
            w.U16(sub);
            // Together with sub in front, these fill the 16-byte identifier of the inner format,
            // so sub alone selects PCM or float.
            const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
            w.Raw(rest, 14);
        }
        w.Tag("data");
        // A delta makes the header claim more data than follows. Two 16-bit samples are 4 bytes,
        // and with a delta of 1000 the chunk says 1004; the parser is expected to return the two
        // samples that exist.
        w.U32(uint32_t(int32_t(data.size()) + dataSizeDelta));
        w.Raw(data.data(), data.size());
        // The size leaves out the tag and the size field themselves. Two 16-bit mono samples make
        // a 48-byte file, so 40 is written at offset 4. It can only be known once all the chunks
        // are in.
        uint32_t riff = uint32_t(w.bytes.size() - 8);
        std::memcpy(&w.bytes[4], &riff, 4);
        return w;
    }
};

std::vector<uint8_t> Le16(std::initializer_list<int16_t> v) {
    std::vector<uint8_t> out;
    // Low byte first: 16384 is 0x4000 and becomes 00 40, while -32768 becomes 00 80.
    for (int16_t s : v) out.insert(out.end(), {uint8_t(s), uint8_t(uint16_t(s) >> 8)});
    return out;
}

TEST(WavFileTest, DecodesEverySupportedSampleFormat) {
    std::vector<uint8_t> f32;
    // The floats' own bytes are copied in. The cases read the same eight bytes as two mono frames
    // or as one stereo frame.
    for (float f : {0.5f, -0.25f}) {
        uint8_t b[4];
        std::memcpy(b, &f, 4);
        f32.insert(f32.end(), b, b + 4);
    }
    struct Case {
        const char* what;
        Wav wav;
        int channels;
        std::vector<float> samples;
    };
    // Integers are scaled by half their range. Eight-bit samples are unsigned around 128, so 255
    // gives 127/128 and 0 gives -1. In 24 bits, 00 00 40 is 0x400000, and divided by 0x800000 that
    // is 0.5. The positive end therefore stays just under 1.
    const Case cases[] = {
        {"8-bit", Wav::Make(1, 1, 8000, 8, {128, 255, 0}), 1, {0, 127.0f / 128, -1}},
        {"16-bit stereo", Wav::Make(1, 2, 44100, 16, Le16({16384, -32768, 0, 32767})), 2, {0.5f, -1, 0, 32767.0f / 32768}},
        {"24-bit", Wav::Make(1, 1, 48000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}), 1, {0.5f, -0.5f}},
        {"32-bit", Wav::Make(1, 1, 48000, 32, {0, 0, 0, 0x40, 0, 0, 0, 0xC0}), 1, {0.5f, -0.5f}},
        {"float", Wav::Make(3, 1, 22050, 32, f32), 1, {0.5f, -0.25f}},
        {"extensible PCM", Wav::Make(0xFFFE, 1, 44100, 16, Le16({8192}), 1), 1, {0.25f}},
        {"extensible float", Wav::Make(0xFFFE, 2, 44100, 32, f32, 3), 2, {0.5f, -0.25f}},
        {"odd chunk before", Wav::Make(1, 1, 44100, 16, Le16({-16384}), 1, true), 1, {-0.5f}},
        {"data cut short", Wav::Make(1, 1, 44100, 16, Le16({16384, 16384}), 1, false, 1000), 1, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SoundSamples s;
        std::string error;
        ASSERT_TRUE(WavFile::Parse(c.wav.bytes.data(), c.wav.bytes.size(), s, error)) << c.what << ": " << error;
        EXPECT_EQ(s.channels, c.channels) << c.what;
        ASSERT_EQ(s.data.size(), c.samples.size()) << c.what;
        // The tolerance is well below one 16-bit step (about 0.00003), so a value off by one step
        // would fail.
        for (size_t i = 0; i < s.data.size(); ++i) EXPECT_NEAR(s.data[i], c.samples[i], 1e-6) << c.what << " sample " << i;
    }
}

TEST(WavFileTest, RefusesWhatIsNotAReadableWavFile) {
    Wav good = Wav::Make(1, 1, 44100, 16, Le16({1, 2}));
    // Renames a chunk in place and leaves its size alone, so the reader can still walk past it to
    // the next one. The search starts at 12, behind the RIFF header.
    auto without = [&](const char* tag) {
        Wav w = good;
        for (size_t i = 12; i + 4 <= w.bytes.size(); ++i)
            if (std::memcmp(&w.bytes[i], tag, 4) == 0) std::memcpy(&w.bytes[i], "JUNK", 4);
        return w.bytes;
    };
    uint8_t nanBytes[4];
    float nan = std::nanf("");
    std::memcpy(nanBytes, &nan, 4);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE file"},
        {"no format", without("fmt "), "format chunk is missing"},
        {"no data", without("data"), "data chunk is missing"},
        {"12-bit", Wav::Make(1, 1, 44100, 12, {0, 0}).bytes, "unsupported sample format"},
        {"A-law", Wav::Make(6, 1, 8000, 8, {0}).bytes, "unsupported sample format"},
        {"no channels", Wav::Make(1, 0, 44100, 16, {0, 0}).bytes, "unsupported channel count"},
        {"silly rate", Wav::Make(1, 1, 10, 16, {0, 0}).bytes, "unsupported sample rate"},
    };
    for (const Case& c : cases) {
        SoundSamples s;
        std::string error;
        EXPECT_FALSE(WavFile::Parse(c.bytes.data(), c.bytes.size(), s, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // Non-finite floats are silenced rather than passed on.
    Wav f = Wav::Make(3, 1, 44100, 32, std::vector<uint8_t>(nanBytes, nanBytes + 4));
    SoundSamples s;
    std::string error;
    ASSERT_TRUE(WavFile::Parse(f.bytes.data(), f.bytes.size(), s, error));
    EXPECT_EQ(s.data[0], 0.0f);
}

TEST(SoundClipTest, TonesHaveTheirLengthPitchAndLoudness) {
    struct Case {
        SoundWave wave;
        float frequency, seconds, volume;
    };
    // The expected rises are frequency times seconds: 220.5 for the sine, 20 for the square, 100
    // for the triangle and 220 for the saw, each within 2.
    for (Case c : {Case{SoundWave::Sine, 441, 0.5f, 0.5f}, Case{SoundWave::Square, 100, 0.2f, 0.25f},
                   Case{SoundWave::Triangle, 1000, 0.1f, 1}, Case{SoundWave::Saw, 220, 1, 0.8f}}) {
        SoundClip clip;
        clip.toneWave = c.wave;
        clip.toneFrequency = c.frequency;
        clip.toneDuration = c.seconds;
        clip.toneVolume = c.volume;
        EXPECT_NEAR(clip.length(), c.seconds, 1e-4);
        EXPECT_EQ(clip.sampleRate(), SoundClip::kToneRate);
        const auto& d = clip.samples()->data;
        ASSERT_FALSE(d.empty());
        EXPECT_EQ(d.front(), 0.0f);  // faded in
        float peak = 0;
        int rises = 0;  // upward zero crossings: one per period
        for (size_t i = 1; i < d.size(); ++i) {
            peak = std::max(peak, std::fabs(d[i]));
            rises += d[i - 1] < 0 && d[i] >= 0;
        }
        EXPECT_LE(peak, c.volume + 1e-6);
        // Samples may fall beside the wave's true top, so the peak only has to come within 10% of
        // the volume, but it may not exceed it.
        EXPECT_GT(peak, c.volume * 0.9f);
        EXPECT_NEAR(rises, c.frequency * c.seconds, 2) << int(c.wave);
    }
    SoundClip noise;
    noise.toneWave = SoundWave::Noise;
    SoundClip again;
    again.toneWave = SoundWave::Noise;
    EXPECT_EQ(noise.samples()->data, again.samples()->data);  // its own generator, not the game's
}

TEST(SoundClipTest, LoadsWavFilesOfTheContentFolderAndRefusesEverythingElse) {
    TestSupport::TempDir temp;
    const auto& dir = temp.path();
    fs::create_directories(dir / "content" / "Sounds");
    const fs::path content = dir / "content";
    std::vector<int16_t> frames(22050, 1000);  // half a second at 44.1 kHz, stereo below
    std::vector<uint8_t> data;
    // Each 16-bit value goes in low byte first. The 22050 values are shared by two channels, which
    // makes 11025 frames, or the 0.25 s expected below.
    for (int16_t v : frames) data.insert(data.end(), {uint8_t(v), uint8_t(uint16_t(v) >> 8)});
    Wav w = Wav::Make(1, 2, 44100, 16, data);
    // The same valid sound goes inside and outside the content folder, so a refusal of the outside
    // one can only come from where it lies.
    for (const fs::path& file : {content / "Sounds" / "hit.wav", dir / "outside.wav"}) {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(w.bytes.data()), std::streamsize(w.bytes.size()));
    }
    // The link's own path stays inside the folder and only its target is outside, so comparing the
    // path's text would not catch it.
    fs::create_symlink(dir / "outside.wav", content / "Sounds" / "link.wav");
    // Opening a pipe for reading waits until someone writes to it, and nobody does here. The kind
    // of file has to be checked before it is opened.
    ASSERT_EQ(mkfifo((content / "Sounds" / "pipe.wav").c_str(), 0600), 0);
    {
        // The inner scope closes the stream before the file is resized.
        std::ofstream huge(content / "Sounds" / "huge.wav", std::ios::binary);
    }
    fs::resize_file(content / "Sounds" / "huge.wav", SoundClip::MaxFileBytes + 1);  // sparse: no disk used
    Assets::SetContentFolder(content.string());
    struct Restore {
        ~Restore() { Assets::SetContentFolder(""); }
    } restore;

    SoundClip clip;
    clip.file = "Sounds/hit.wav";
    clip.Load();
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_NEAR(clip.length(), 0.25, 1e-9);

    // The path is a std::string because one case has a NUL in the middle. Its explicit length of
    // 19 counts 14 characters, the NUL and 4 more; without it the name would end at the NUL and
    // become the valid hit.wav.
    struct Case {
        std::string file;
        const char* problem;
    };
    const Case cases[] = {
        {"Sounds/nope.wav", "can't open the file"},
        {(dir / "outside.wav").string(), "relative to the content folder"},
        {"../outside.wav", "climb out"},
        {"Sounds/../../outside.wav", "climb out"},
        {"Sounds/link.wav", "outside the content folder"},
        {"Sounds/pipe.wav", "not a regular file"},
        {"Sounds/huge.wav", "more than the 67108864 allowed"},
        {std::string("Sounds/hit.wav\0.txt", 19), "NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // New for each case, so the counts below cover this clip only. Asking for the length
        // reports the failure in the log and gives 0, where Load() throws.
        LogCapture capture;
        SoundClip bad;
        bad.SetName("Boom");
        bad.file = c.file;
        // Never blocks on the FIFO, never reads the huge file: it is refused first.
        EXPECT_EQ(bad.length(), 0);
        EXPECT_EQ(capture.Count(LogLevel::Error, "Sound clip \"Boom\""), 1);
        EXPECT_EQ(capture.Count(LogLevel::Error, c.problem), 1);
        // The content checker's look finds the same problem without reading, and loading the
        // clip as an asset throws it.
        std::vector<std::string> problems;
        for (const auto& validate : bad.Type().validators()) validate(bad, problems);
        ASSERT_EQ(problems.size(), 1u);
        // For the missing file the validator's wording differs from the loader's: "can't read"
        // here, "can't open" from the load.
        EXPECT_NE(problems[0].find(c.file == "Sounds/nope.wav" ? "can't read the file" : c.problem), std::string::npos)
            << problems[0];
        try {
            bad.Load();
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Sound clip \"Boom\""), std::string::npos) << e.what();
        }
    }
}

}  // namespace
