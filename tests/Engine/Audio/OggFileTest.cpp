/*
 * Checks Ogg Vorbis decoding by comparing a stored sine tone with the wave it was made from. Tone
 * reads the bytes and Measure turns decoded samples into a pitch count and a peak, which serve for
 * the direct decode and for the mixer's output alike. Damaged copies of the same bytes must be
 * refused with a reason and no samples. The last test takes the tone through a content folder, a
 * clip, the mixer and the content checker, so it points the global content folder at a temporary
 * one and puts it back at the end.
 */
#include "Engine/Audio/OggFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Error.h"
#include "Support/TempDir.h"

using namespace Engine;

namespace {

// A quarter second of a 440 Hz sine at half volume, 44.1 kHz mono (Data/make-tone.sh).
std::vector<uint8_t> Tone() {
    // A file that can't be opened gives an empty vector here, not an error, so the tests check the
    // size before they use the bytes.
    std::ifstream in(std::string(TARN_SOURCE_DIR) + "/tests/Engine/Audio/Data/Tone440.ogg", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Upward zero crossings, and the largest magnitude, of channel 0.
void Measure(const SoundSamples& s, int& rises, float& peak) {
    rises = 0;
    peak = 0;
    // Samples are interleaved, so stepping by the channel count stays on channel 0. A rise needs a
    // strictly negative sample before it: -0.1, 0, 0.1 counts once, at the zero. Frame 0 is only
    // looked at as a predecessor and does not enter the peak.
    for (size_t f = 1; f < s.frames(); ++f) {
        float a = s.data[(f - 1) * size_t(s.channels)], b = s.data[f * size_t(s.channels)];
        if (a < 0 && b >= 0) ++rises;
        peak = std::max(peak, std::fabs(b));
    }
}

TEST(OggFileTest, AVorbisToneDecodesToItsSamples) {
    const std::vector<uint8_t> bytes = Tone();
    ASSERT_GT(bytes.size(), 1000u);
    SoundSamples s;
    std::string error;
    ASSERT_TRUE(OggFile::Parse(bytes.data(), bytes.size(), s, error)) << error;
    EXPECT_EQ(s.sampleRate, 44100);
    EXPECT_EQ(s.channels, 1);
    EXPECT_EQ(s.frames(), 11025u);
    int rises = 0;
    float peak = 0;
    Measure(s, rises, peak);
    // 440 periods a second for 0.25 s give 110 rises; the one to spare covers a crossing lost or
    // gained at the ends.
    EXPECT_NEAR(rises, 110, 1);
    EXPECT_NEAR(peak, 0.5f, 0.03f);
    // Lossy, but close to the sine it was made from, in phase, away from the ends.
    double error2 = 0;
    // Frames 1000 to 9999 are 9000 samples, the divisor of the mean below. The file is mono, so
    // the index is also the frame number. The limit of 0.01 is 2% of the sine's height of 0.5.
    for (size_t i = 1000; i < 10000; ++i) {
        double want = 0.5 * std::sin(2 * std::numbers::pi * 440.0 * double(i) / 44100.0);
        error2 += (s.data[i] - want) * (s.data[i] - want);
    }
    EXPECT_LT(std::sqrt(error2 / 9000), 0.01);

    // The same bytes through the sound-file reader, which tells Ogg from WAV by the first bytes.
    SoundSamples again;
    ASSERT_TRUE(SoundFile::Parse(bytes.data(), bytes.size(), again, error)) << error;
    EXPECT_EQ(again.data, s.data);
}

TEST(OggFileTest, BrokenStreamsAreRefusedWithAReason) {
    const std::vector<uint8_t> tone = Tone();
    ASSERT_GT(tone.size(), 1000u);
    std::vector<uint8_t> corrupt = tone;
    // XOR with a non-zero value changes each byte it touches, so the damage can't happen to leave
    // one as it was.
    for (size_t i = 200; i < corrupt.size(); i += 7) corrupt[i] ^= 0xa5;
    // A comment count that would overflow the decoder's table of comments.
    std::vector<uint8_t> comments = tone;
    const uint8_t tag[7] = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    auto header = std::search(comments.begin(), comments.end(), tag, tag + 7);
    ASSERT_NE(header, comments.end());
    // After the seven tag bytes comes the vendor text's length, four bytes with the lowest first,
    // then the text, then the comment count. Only the low two length bytes are read, which is
    // enough for a text under 65536 bytes.
    const size_t vendor = size_t(header - comments.begin()) + 7;
    const size_t count = vendor + 4 + (comments[vendor] | comments[vendor + 1] << 8);
    // Writes the bytes 01 00 00 20, lowest first, which is a count of 0x20000001.
    for (int i = 0; i < 4; ++i) comments[count + size_t(i)] = i == 3 ? 0x20 : (i == 0 ? 1 : 0);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"nothing", {}, "not an Ogg file"},
        {"another format", {'f', 'L', 'a', 'C', 0, 0, 0, 0}, "not an Ogg file"},
        {"the capture pattern alone", {'O', 'g', 'g', 'S'}, "a broken or cut Ogg page"},
        {"the headers cut", std::vector<uint8_t>(tone.begin(), tone.begin() + 100), "cut short"},
        {"a comment count past the header", comments, "a broken Vorbis comment header"},
        {"the audio cut", std::vector<uint8_t>(tone.begin(), tone.end() - 300), "cut short"},
        {"pages overwritten", corrupt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, so the empty data checked below belongs to this refusal and not to
        // an earlier parse.
        SoundSamples s;
        std::string error;
        EXPECT_FALSE(OggFile::Parse(c.bytes.data(), c.bytes.size(), s, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(s.data.empty());
    }
}

// An authored clip naming an Ogg file loads its samples, which the mixer plays; a clip naming a
// broken one fails to load with a content error naming the file, and the checker reports it.
TEST(OggFileTest, ClipsOfOggFilesMixAndBrokenOnesAreContentErrors) {
    TestSupport::TempDir dir;
    const std::vector<uint8_t> tone = Tone();
    dir.Write("Sounds/Tone.ogg", std::string(tone.begin(), tone.end()));
    dir.Write("Sounds/Cut.ogg", std::string(tone.begin(), tone.begin() + 100));
    dir.Write("Resources/Tone.json", R"({"$type": "SoundClip", "file": "Sounds/Tone.ogg"})");
    dir.Write("Resources/Cut.json", R"({"$type": "SoundClip", "file": "Sounds/Cut.ogg"})");
    Assets::SetContentFolder(dir.str());
    // The destructor also runs when an ASSERT leaves the test early. Locals go in reverse order:
    // the application first, then this, then the temporary folder.
    struct Restore {
        ~Restore() { Assets::SetContentFolder(""); }
    } restore;
    Application app;

    auto* clip = Assets::Load<SoundClip>("Tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.25, 1e-6);
    AudioMixer mixer(44100);
    mixer.Start(1, {clip->samples(), 1, 1, false, 0});
    std::vector<float> out(2 * 11025);
    mixer.Mix(out.data(), 11025);
    SoundSamples mixed;
    // Labelled as stereo so that Measure steps two floats at a time and reads the left side only;
    // the loop below compares the right side with it.
    mixed.channels = 2;
    mixed.data = out;
    int rises = 0;
    float peak = 0;
    Measure(mixed, rises, peak);
    EXPECT_NEAR(rises, 110, 1);
    EXPECT_NEAR(peak, 0.5f, 0.03f);
    for (size_t f = 0; f < 11025; ++f) ASSERT_EQ(out[2 * f], out[2 * f + 1]) << "centred: both sides alike";

    try {
        Assets::Load<SoundClip>("Cut");
        // Reached only if the load didn't throw. The error must give the full path of the sound
        // file, not that of the clip's JSON.
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find((dir.path() / "Sounds/Cut.ogg").string() + ": the stream is cut short"),
                  std::string::npos)
            << e.what();
    }
    dir.Write("build.json", R"({"scenes": ["A"]})");
    dir.Write("Scenes/A.json", R"({"objects": []})");
    std::string all;
    for (const std::string& p : ContentLoader::Check(dir.str())) all += p + "\n";
    EXPECT_NE(all.find("Cut.ogg: the stream is cut short"), std::string::npos) << all;
    EXPECT_EQ(all.find("Tone.ogg"), std::string::npos) << all;
}

}  // namespace
