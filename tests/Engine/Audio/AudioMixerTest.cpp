/*
 * Checks the mixer by feeding it short constant or ramp clips and comparing the stereo frames it
 * writes. Voices are started under an id chosen by the caller, changed or stopped through that id,
 * and advanced only by mixing, so each test decides exactly how far playback gets. Because the
 * output is interleaved, frame f sits at 2f and 2f + 1. The last test drives the same voice calls
 * through an SDL output instead.
 */
#include <gtest/gtest.h>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/SdlAudioOutput.h"

using namespace Engine;

namespace {

// Repeats one frame, which must hold one value per channel: {0.2, -0.4} over 1000 stereo frames
// gives 2000 floats.
std::shared_ptr<const SoundSamples> Constant(int rate, int channels, size_t frames, std::vector<float> frame) {
    auto s = std::make_shared<SoundSamples>();
    s->sampleRate = rate;
    s->channels = channels;
    for (size_t i = 0; i < frames; ++i) s->data.insert(s->data.end(), frame.begin(), frame.end());
    return s;
}

// Frames until the voice stops sounding, mixing in blocks of 64.
int SoundingFrames(AudioMixer& m, std::vector<float>* first = nullptr) {
    std::vector<float> buf(128);
    int total = 0;
    for (int block = 0; block < 1000 && m.VoiceCount() > 0; ++block) {
        m.Mix(buf.data(), 64);
        if (first && block == 0) *first = buf;
        for (int f = 0; f < 64; ++f)
            if (buf[2 * f] != 0 || buf[2 * f + 1] != 0) ++total;
    }
    return total;
}

TEST(AudioMixerTest, MixesChannelsWithVolumeAndMasterVolume) {
    AudioMixer m(44100);
    // The mono voice reaches both sides at 0.5 * 0.5 = 0.25. The stereo voice keeps its sides
    // apart.
    m.Start(1, {Constant(44100, 1, 1000, {0.5f}), 0.5f, 1, false, 0});
    m.Start(2, {Constant(44100, 2, 1000, {0.2f, -0.4f}), 1, 1, false, 0});
    m.SetMasterVolume(2);
    float out[8];
    m.Mix(out, 4);
    for (int f = 0; f < 4; ++f) {
        EXPECT_FLOAT_EQ(out[2 * f], (0.25f + 0.2f) * 2);
        EXPECT_FLOAT_EQ(out[2 * f + 1], (0.25f - 0.4f) * 2);
    }
    // The left side would be (0.25 + 0.2 + 1) * 2 = 2.9, so the output has to be clamped.
    m.Start(3, {Constant(44100, 1, 10, {1}), 1, 1, false, 0});  // drives the sum past 1
    m.Mix(out, 4);
    EXPECT_FLOAT_EQ(out[0], 1);
}

TEST(AudioMixerTest, ResamplesByRateAndPitch) {
    struct Case {
        int clipRate;
        float pitch;
        int frames;  // device frames the 640-frame clip sounds for at 44.1 kHz
    };
    // Clip frames used per device frame are clip rate / 44100 * pitch. At 22050 Hz that is 0.5, so
    // 640 frames last 1280.
    for (Case c : {Case{44100, 1, 640}, Case{22050, 1, 1280}, Case{44100, 2, 320}, Case{44100, 0.5f, 1280}}) {
        AudioMixer m(44100);
        m.Start(7, {Constant(c.clipRate, 1, 640, {0.5f}), 1, c.pitch, false, 0});
        EXPECT_EQ(SoundingFrames(m), c.frames) << c.clipRate << " Hz at pitch " << c.pitch;
        EXPECT_EQ(m.VoiceCount(), 0u);
    }
}

TEST(AudioMixerTest, LoopsStartOffsetsAndStop) {
    AudioMixer m(1000);
    auto ramp = std::make_shared<SoundSamples>();
    ramp->sampleRate = 1000;
    ramp->data = {0.1f, 0.2f, 0.3f, 0.4f};
    m.Start(1, {ramp, 1, 1, true, 0.002});  // two frames in
    float out[12];
    m.Mix(out, 6);
    const float expected[6] = {0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f};
    for (int f = 0; f < 6; ++f) EXPECT_FLOAT_EQ(out[2 * f], expected[f]) << f;
    EXPECT_EQ(m.VoiceCount(), 1u);
    // Six frames from offset 2 reach position 8, which wraps to 0, so the next sample is 0.1 at
    // half volume.
    m.Update(1, 0.5f, 1, true);
    m.Mix(out, 1);
    EXPECT_FLOAT_EQ(out[0], 0.05f);
    m.Stop(1);
    m.Mix(out, 1);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(m.VoiceCount(), 0u);
    m.Start(2, {nullptr, 1, 1, false, 0});  // nothing to play
    EXPECT_EQ(m.VoiceCount(), 0u);
}

// Opens SDL's dummy driver when it exists; a machine without it skips.
TEST(SdlAudioOutputTest, OpensAndClosesWithoutADeviceOfItsOwn) {
    auto out = SdlAudioOutput::Open("dummy");
    if (!out) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    out->Start(1, {Constant(48000, 1, 48000, {0.1f}), 1, 1, true, 0});
    EXPECT_EQ(out->VoiceCount(), 1u);
    out->Update(1, 0.5f, 1.5f, true);
    out->Stop(1);
    EXPECT_EQ(out->VoiceCount(), 0u);
    EXPECT_GT(out->deviceRate(), 0);
}

}  // namespace
