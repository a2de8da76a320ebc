/*
 * Checks a component that plays one clip at a time: its default clip on enabling, linear fades,
 * events in time order, lookup by name, and the return to the default clip. The fixture adds a
 * looping and a non-looping clip to the assets, then builds the dancer; tests call Play, BlendTo
 * or Stop, step with Frames, and read the player or the event log.
 */
#include <gtest/gtest.h>

#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Register.h"
#include "Support/EngineFixture.h"
#include "tests/Engine/Animation/AnimationTestSupport.h"

using namespace Engine;
using namespace AnimationTests;

namespace {

class ClipPlayerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        idle = &Clip("Idle", 1, true, {});
        dance = &Clip("Dance", 0.5f, false, {{0.5f, "JumpEnd"}, {0.25f, "Step"}});  // unsorted on purpose
        // Made inactive, because the player starts its default clip when it is enabled and
        // defaultClip must be set by then.
        auto& o = Make("Dancer", nullptr, false);
        events = o.Add<EventLog>();
        player = o.Add<ClipPlayer>();
        player->defaultClip = idle;
        o.SetActive(true);
    }
    AnimationClip& Clip(const std::string& stem, float duration, bool loop, std::vector<AnimationEvent> ev) {
        names.push_back(UniqueName(stem.c_str()));
        auto& c = Assets::Add<AnimationClip>(names.back());
        c.duration = duration;
        c.loop = loop;
        c.events = std::move(ev);
        return c;
    }

    // In order of creation: names[1] belongs to dance, which the lookup by name relies on.
    std::vector<std::string> names;
    AnimationClip* idle = nullptr;
    AnimationClip* dance = nullptr;
    ClipPlayer* player = nullptr;
    EventLog* events = nullptr;
};

TEST_F(ClipPlayerTest, PlaysTheDefaultClipWhenEnabled) {
    EXPECT_EQ(player->CurrentClip(), idle);
    EXPECT_FLOAT_EQ(player->BlendWeight(), 1);
    Frames(6, 0.25);
    EXPECT_TRUE(player->IsPlaying());  // looping
    // 6 * 0.25 s on a 1 s clip gives 1.5: the value counts passes and does not wrap at 1.
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 1.5f);
}

TEST_F(ClipPlayerTest, BlendToFadesLinearlyAndKeepsTheClipAlreadyPlaying) {
    player->BlendTo(dance, 0.5f);
    EXPECT_EQ(player->CurrentClip(), dance);
    EXPECT_EQ(player->PreviousClip(), idle);
    Frames(1, 0.125);
    EXPECT_FLOAT_EQ(player->BlendWeight(), 0.25f);
    Frames(1, 0.125);
    // A restart would put the clip time back to 0 and the fade back to its start; both must stay
    // at 0.25 s.
    player->BlendTo(dance, 0.5f);  // the same clip: the fade and the clip go on
    EXPECT_FLOAT_EQ(player->ClipTime(), 0.25f);
    EXPECT_FLOAT_EQ(player->BlendWeight(), 0.5f);
    Frames(2, 0.125);
    EXPECT_FALSE(player->IsBlending());
    EXPECT_EQ(player->PreviousClip(), nullptr);
    EXPECT_FALSE(player->IsPlaying());  // a non-looping clip of 0.5 s has ended
    // An ended clip remains the current one.
    EXPECT_EQ(player->CurrentClip(), dance);
}

TEST_F(ClipPlayerTest, EventsOfTheCurrentClipFireInTimeOrder) {
    player->Play(dance);
    // This runs 1 s, twice the clip's length, so an ended clip must not fire again. No frame came
    // before Play, so the logged times match clip times.
    Frames(8, 0.125);
    EXPECT_EQ(events->calls, (std::vector<std::string>{"Step", "JumpEnd"}));
    EXPECT_FLOAT_EQ(events->times[0], 0.25f);
    EXPECT_FLOAT_EQ(events->times[1], 0.5f);
}

TEST_F(ClipPlayerTest, BlendToByNameFindsTheClipOrWarns) {
    player->BlendTo(names[1], 0.3f);
    EXPECT_EQ(player->CurrentClip(), dance);
    player->BlendTo("NoSuchClip", 0.3f);
    EXPECT_EQ(player->CurrentClip(), dance);
    EXPECT_EQ(log.Count(LogLevel::Warning, "there is no animation clip \"NoSuchClip\""), 1);
}

TEST_F(ClipPlayerTest, StopAndReenableStartOver) {
    player->Play(dance);
    player->Stop();
    EXPECT_EQ(player->CurrentClip(), nullptr);
    EXPECT_FALSE(player->IsPlaying());
    player->sceneObject().SetActive(false);
    player->sceneObject().SetActive(true);
    EXPECT_EQ(player->CurrentClip(), idle);
    EXPECT_FLOAT_EQ(player->ClipTime(), 0);
}

}  // namespace
