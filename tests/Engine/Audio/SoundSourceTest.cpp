/*
 * Plays sound sources against an output that makes no sound but records its voices, so timing and
 * voice handling can be checked without a device. A source asks the audio system for a voice when
 * it plays, and the frames a test runs then move playback on and pass changed settings to that
 * voice. Most tests step by 1/8 s, which is exact in binary, so a clip ends on a predictable
 * frame.
 */
#include <gtest/gtest.h>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/SoundSource.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

class SoundSourceTest : public TestSupport::EngineTest {
protected:
    // Clips are held by pointer, so the references handed out stay valid when the vector grows.
    SoundClip& Tone(float seconds) {
        clips.push_back(std::make_unique<SoundClip>());
        clips.back()->toneDuration = seconds;
        return *clips.back();
    }
    SoundSource* Source(SoundClip* clip, bool playOnStart = false) {
        // The object is made inactive so that clip and playOnStart are set before activation, the
        // moment at which playOnStart takes effect.
        auto& o = Make("Speaker", nullptr, false);
        auto* s = o.Add<SoundSource>();
        s->clip = clip;
        s->playOnStart = playOnStart;
        o.SetActive(true);
        return s;
    }
    NullAudioOutput& output() { return *AudioSystem::Get().nullOutput(); }
    std::vector<std::unique_ptr<SoundClip>> clips;
};

TEST_F(SoundSourceTest, PlaysForTheClipLengthDividedByThePitch) {
    struct Case {
        float pitch;
        int playingFrames;  // frames of 1/8 s
    };
    // A 0.5 s clip is four frames at pitch 1. At pitch 0.5 it takes a full second, so eight.
    for (Case c : {Case{1, 4}, Case{2, 2}, Case{0.5f, 8}}) {
        auto* s = Source(&Tone(0.5f));
        s->pitch = c.pitch;
        s->Play();
        int frames = 0;
        // The frame limit turns a source that never ends into a failed count instead of a hang.
        while (s->IsPlaying() && frames < 100) {
            Frames(1, 0.125);
            ++frames;
        }
        EXPECT_EQ(frames, c.playingFrames) << "pitch " << c.pitch;
    }
}

TEST_F(SoundSourceTest, PlaybackRunsOnRealTime) {
    auto* s = Source(&Tone(0.5f));
    Time::SetScale(0);  // a paused game
    s->Play();
    Frames(3, 0.125);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0.375);
    Frames(1, 0.125);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(SoundSourceTest, APitchChangeStretchesTheRestOfTheClip) {
    auto* s = Source(&Tone(1));
    s->Play();
    Frames(4, 0.125);
    s->SetPitch(0.5f);  // the remaining half second now takes one second
    // Half the clip is left and needs eight frames at half speed, so it must still play after
    // seven.
    Frames(7, 0.125);
    EXPECT_TRUE(s->IsPlaying());
    Frames(1, 0.125);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(SoundSourceTest, LoopingSourcesPlayUntilStopped) {
    auto* s = Source(&Tone(0.25f));
    s->loop = true;
    s->Play();
    Frames(10, 0.125);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->time(), 0, 1e-9);  // 1.25 s is five whole passes
    Frames(1, 0.125);
    EXPECT_NEAR(s->time(), 0.125, 1e-9);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->time(), 0);
}

TEST_F(SoundSourceTest, PlayOnStartAndSwitchingOffStops) {
    auto* s = Source(&Tone(2), true);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(output().VoiceCount(), 1u);
    s->sceneObject().SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(output().VoiceCount(), 0u);
    s->sceneObject().SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    // One start from the first activation and one from the second: switching back on begins a new
    // voice.
    EXPECT_EQ(output().starts(), 2);
}

TEST_F(SoundSourceTest, PlayingAgainRestartsAndEndedVoicesLeaveTheOutput) {
    auto* s = Source(&Tone(0.5f));
    s->Play();
    Frames(3, 0.125);
    // Three frames in, this starts over and replaces the old voice. The clip therefore needs its
    // full four frames again.
    s->Play();
    EXPECT_DOUBLE_EQ(s->time(), 0);
    EXPECT_EQ(output().VoiceCount(), 1u);
    Frames(4, 0.125);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(output().VoiceCount(), 0u);
    EXPECT_EQ(AudioSystem::Get().PlayingCount(), 0u);
}

TEST_F(SoundSourceTest, VolumeAndPitchReachTheOutputOncePerFrame) {
    auto* s = Source(&Tone(5));
    s->volume = 0.25f;
    s->Play();
    ASSERT_EQ(output().VoiceCount(), 1u);
    uint32_t voice = 0;
    // Sources don't show their voice id here, so the low ids are tried until one is known to the
    // output.
    for (uint32_t v = 1; v < 10 && !voice; ++v)
        if (output().Find(v)) voice = v;
    ASSERT_NE(voice, 0u);
    EXPECT_FLOAT_EQ(output().Find(voice)->volume, 0.25f);
    // Plain fields are written here, so nothing reaches the output until the next frame runs.
    s->volume = 0.75f;
    s->pitch = 1.5f;
    s->mute = true;
    Frames(1);
    EXPECT_FLOAT_EQ(output().Find(voice)->volume, 0);
    EXPECT_FLOAT_EQ(output().Find(voice)->rate, 1.5f);
    // Muting sent volume 0 to the output but left the field alone, so 0.75 comes back.
    s->mute = false;
    s->pitch = -3;  // too low: counts as the smallest pitch
    Frames(1);
    EXPECT_FLOAT_EQ(output().Find(voice)->volume, 0.75f);
    EXPECT_FLOAT_EQ(output().Find(voice)->rate, SoundSource::kMinPitch);
}

TEST_F(SoundSourceTest, DisabledSourcesAndMissingClipsWarnAndPlayNothing) {
    auto* none = Source(nullptr);
    none->Play();
    EXPECT_FALSE(none->IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no clip to play"), 1);

    auto* off = Source(&Tone(1));
    off->SetEnabled(false);
    off->Play();
    EXPECT_FALSE(off->IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning, "a disabled sound source can't play"), 1);
    // Neither refused call may have reached the output, not even briefly.
    EXPECT_EQ(output().starts(), 0);

    // An empty clip plays for no time at all.
    SoundClip& empty = Tone(0);
    auto* silent = Source(&empty);
    silent->Play();
    EXPECT_FALSE(silent->IsPlaying());
}

TEST_F(SoundSourceTest, SwitchingOutputsCarriesPlayingSoundsOver) {
    auto* s = Source(&Tone(2));
    s->Play();
    Frames(4, 0.125);
    auto next = std::make_unique<NullAudioOutput>();
    // Taken before the move, because the audio system owns the output afterwards.
    NullAudioOutput* raw = next.get();
    AudioSystem::Get().UseOutput(std::move(next));
    ASSERT_EQ(raw->VoiceCount(), 1u);
    EXPECT_EQ(AudioSystem::Get().nullOutput(), raw);
    bool found = false;
    for (uint32_t v = 1; v < 10; ++v)
        if (const auto* voice = raw->Find(v)) {
            // Four frames of 1/8 s were played, so the new output has to begin 0.5 s into the clip
            // and not at its start.
            EXPECT_DOUBLE_EQ(voice->startSeconds, 0.5);
            found = true;
        }
    EXPECT_TRUE(found);
    AudioSystem::Get().SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(raw->masterVolume(), 0.5f);
}

}  // namespace
