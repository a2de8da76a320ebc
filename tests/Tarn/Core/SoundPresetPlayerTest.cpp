/*
 * Exercises the component that picks a random preset, and from it a random clip, pitch and volume,
 * and plays the result on a SoundSource. MakePlayer builds the usual pair on one object, and the
 * player then makes its first draw in the first frame without being asked. Other tests cover empty
 * preset lists, presets without usable clips, and a source that would also start by itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Tarn/Core/SoundPreset.h"
#include "Tarn/Core/SoundPresetPlayer.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;
using Tarn::SoundPreset;
using Tarn::SoundPresetPlayer;

namespace {

// Compared in full with the text of the thrown error and also counted in the log, so it must match
// the raised message letter for letter.
constexpr const char* kEmpty = "You trying to get random element from null or empty array!";

class SoundPresetPlayerTest : public TarnTests::TarnTest {
protected:
    SoundClip* Clip(const std::string& name) { return &Assets::Add<SoundClip>(name); }
    // In `pitch` and `volume`, x is the lower and y the upper bound of the range to draw from.
    // Equal bounds fix the value.
    SoundPreset* Preset(const std::string& name, std::vector<Ptr<SoundClip>> clips, Vec2 pitch, Vec2 volume) {
        auto& p = Assets::Add<SoundPreset>(name);
        p.clips = std::move(clips);
        p.pitch = pitch;
        p.volume = volume;
        return &p;
    }
    // A source that does not play by itself, and the player on the same object.
    SoundPresetPlayer* MakePlayer(std::vector<Ptr<SoundPreset>> presets) {
        SceneObject& o = Make("Speaker");
        source = o.Add<SoundSource>();
        // Without this the source's own start could be mistaken for a play by the preset player.
        source->playOnStart = false;
        auto* player = o.Add<SoundPresetPlayer>();
        player->soundPresets = std::move(presets);
        return player;
    }

    SoundSource* source = nullptr;
};

TEST_F(SoundPresetPlayerTest, EveryPlayDrawsPresetClipPitchAndVolumeWithinTheirRanges) {
    Random::Seed(11);
    SoundClip* a = Clip("A");
    SoundClip* b = Clip("B");
    SoundClip* c = Clip("C");
    // Clip C belongs to Bells alone, so the drawn clip tells which preset was used and which
    // ranges apply. The empty entry among the clips of Hits must never reach the source.
    SoundPresetPlayer* player = MakePlayer({Preset("Hits", {a, nullptr, b}, {0.9f, 1.1f}, {0.2f, 0.6f}),
                                           Preset("Bells", {c}, {0.5f, 0.5f}, {1, 1})});
    Frames(1);
    std::set<SoundClip*> clips;
    bool lowPitch = false, highPitch = false;
    for (int i = 0; i < 300; ++i) {
        player->Play();
        ASSERT_TRUE(source->IsPlaying());
        ASSERT_NE(source->clip, nullptr);
        clips.insert(source->clip.Get());
        // Bells has ranges of zero width, so its pitch and volume can be compared exactly.
        if (source->clip.Get() == c) {
            ASSERT_EQ(source->pitch, 0.5f);
            ASSERT_EQ(source->volume, 1);
            continue;
        }
        ASSERT_GE(source->pitch, 0.9f);
        ASSERT_LE(source->pitch, 1.1f);
        ASSERT_GE(source->volume, 0.2f);
        ASSERT_LE(source->volume, 0.6f);
        // The two limits mark the lowest and highest quarter of 0.9 to 1.1. Reaching both rules
        // out a pitch stuck at one end or in the middle.
        lowPitch |= source->pitch < 0.95f;
        highPitch |= source->pitch > 1.05f;
    }
    EXPECT_EQ(clips, (std::set<SoundClip*>{a, b, c})) << "both presets and every clip are drawn";
    EXPECT_TRUE(lowPitch && highPitch) << "the pitch spreads over its range";
}

// The collection utilities' emptiness test: no presets, or an empty first entry.
TEST_F(SoundPresetPlayerTest, WithoutPresetsTheFirstFrameAndEveryPlayRaiseTheEmptyArrayError) {
    SoundPreset* preset = Preset("Late", {Clip("LateClip")}, {1, 1}, {1, 1});
    // The third list does hold a usable preset, but its empty first entry alone makes the whole
    // list count as empty.
    const std::vector<Ptr<SoundPreset>> presetLists[] = {{}, {nullptr}, {nullptr, preset}};
    for (const auto& presets : presetLists) {
        SCOPED_TRACE(presets.size());
        log.Clear();
        SoundPresetPlayer* player = MakePlayer(presets);
        Frames(1);
        // The player's own start in the first frame raises the error inside the engine, which logs
        // it as an exception. A direct call to Play() throws EmptyError to the caller instead.
        EXPECT_EQ(log.Count(LogLevel::Exception, kEmpty), 1);
        // The second round shows that the error is raised again and not just the first time.
        for (int i = 0; i < 2; ++i) {
            try {
                player->Play();
                ADD_FAILURE() << "Play() without presets";
            } catch (const EmptyError& e) {
                EXPECT_STREQ(e.what(), kEmpty);
            }
        }
        EXPECT_FALSE(source->IsPlaying());
        DestroyNow(&player->sceneObject());
    }
}

// A preset without clips, or one whose entries are all empty, leaves the source as it was.
TEST_F(SoundPresetPlayerTest, APresetWithoutClipsKeepsTheSourceAsItWas) {
    SoundClip* authored = Clip("Authored");
    const std::vector<Ptr<SoundPreset>> presetLists[] = {
        {Preset("NoClips", {}, {2, 3}, {0.1f, 0.1f})},
        {Preset("EmptyClips", {nullptr, nullptr}, {2, 3}, {0.1f, 0.1f})},
    };
    for (const auto& presets : presetLists) {
        SCOPED_TRACE(presets[0]->name());
        SoundPresetPlayer* player = MakePlayer(presets);
        source->clip = authored;
        // Pitch 1.25 and volume 0.75 lie outside the presets' ranges of 2 to 3 and 0.1, so even a
        // partial write by the player would show.
        source->SetPitch(1.25f);
        source->SetVolume(0.75f);
        Frames(1);
        // The first frame has already run the player's own start, and this repeats the draw by
        // hand. Neither may touch the source.
        player->Reinit();
        EXPECT_EQ(source->clip.Get(), authored);
        EXPECT_EQ(source->pitch, 1.25f);
        EXPECT_EQ(source->volume, 0.75f);
        DestroyNow(&player->sceneObject());
    }
    EXPECT_TRUE(log.Entries().empty());
}

// The source would sound its authored clip on enable and the player the drawn one on the first
// frame; the player takes the flag over, so one sound plays, the drawn one. Neither the order of
// the two components nor an authored source elsewhere changes that.
TEST_F(SoundPresetPlayerTest, ASourceSetToPlayOnStartSoundsOnceWithTheDrawnClip) {
    SoundClip* authored = Clip("Authored");
    SoundClip* drawn = Clip("Drawn");
    SoundPreset* preset = Preset("DrawnPreset", {drawn}, {1, 1}, {1, 1});
    enum class Layout { SourceFirst, PlayerFirst, SourceAssigned };
    for (Layout layout : {Layout::SourceFirst, Layout::PlayerFirst, Layout::SourceAssigned}) {
        SCOPED_TRACE(int(layout));
        // Inactive objects keep both components from starting until the clip, the presets and the
        // assigned source are set.
        SceneObject& o = Make("Speaker", nullptr, false);
        SoundPresetPlayer* player = nullptr;
        if (layout == Layout::PlayerFirst) player = o.Add<SoundPresetPlayer>();
        SceneObject& holder = layout == Layout::SourceAssigned ? Make("Elsewhere", nullptr, false) : o;
        // Here playOnStart keeps its default, unlike in MakePlayer, so the source wants to start
        // by itself.
        SoundSource* s = holder.Add<SoundSource>();
        s->clip = authored;
        if (!player) player = o.Add<SoundPresetPlayer>();
        player->soundPresets = {preset};
        if (layout == Layout::SourceAssigned) player->_audioSource = s;
        // An assigned source is enabled before the player's object, so it gets the chance to sound
        // first. In the other layouts both calls concern the same object.
        holder.SetActive(true);
        o.SetActive(true);
        Frames(1);
        // If the authored clip had sounded as well, there would be two voices.
        EXPECT_EQ(AudioSystem::Get().nullOutput()->VoiceCount(), 1u);
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_EQ(s->clip.Get(), drawn);
        Frames(3);
        EXPECT_EQ(AudioSystem::Get().nullOutput()->VoiceCount(), 1u) << "no second play later";
        DestroyNow(&o);
        // In two layouts the holder is the player's object, already destroyed by the line above.
        if (&holder != &o) DestroyNow(&holder);
        // A frame passes before the next layout, whose count of one relies on no voice being left
        // over.
        Frames(1);
    }
}

}  // namespace
