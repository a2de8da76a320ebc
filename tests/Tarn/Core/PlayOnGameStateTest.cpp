/*
 * Checks that components listening to a GameStateMachine play clips, tween animations or sounds
 * when the right state arrives. A typical test adds a switch component, fills its lists, runs a
 * frame, pushes a state and then reads the clip player, the journal or the sound source. Frame
 * steps and time scale are chosen so that the checks fall just before and just after a delay. The
 * machine comes from the fixture's SetUp, except where a test replaces it for each case.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Tarn/Animations/MovementAnimation.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/PlayAnimationClipOnGameState.h"
#include "Tarn/Core/PlaySoundOnWin.h"
#include "Tarn/Core/PlayTarnAnimationOnGameState.h"
#include "Tarn/Core/SoundPreset.h"
#include "Tarn/Core/SoundPresetPlayer.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;
using Tarn::Core::GameStateMachine;

namespace SwitchFixtures {
// A tween animation that writes its object's name into a journal each time it starts playing.
class PlayJournal : public Tarn::Animations::MovementAnimation {
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void OnBeforePlayAndInit() override {
        MovementAnimation::OnBeforePlayAndInit();
        if (journal) journal->push_back(sceneObject().name());
    }
};
}  // namespace SwitchFixtures

namespace {

using SwitchFixtures::PlayJournal;

class PlayOnGameStateTest : public TarnTests::TarnTest {
protected:
    void SetUp() override { machine = Make("Machine").Add<GameStateMachine>(); }

    AnimationClip* Clip(const std::string& name) {
        auto& clip = Assets::Add<AnimationClip>(name);
        clip.loop = true;
        return &clip;
    }
    // A clip player idling on its default clip, with the switch on the same object.
    Tarn::PlayAnimationClipOnGameState* MakeClipSwitch(bool withPlayer, float delay, float blend) {
        // The object is created inactive so that the default clip, the delay and the blend are in
        // place before its components start. The caller fills the switch's lists and then
        // activates `actor`.
        SceneObject& o = Make("Actor", nullptr, false);
        if (withPlayer) {
            player = o.Add<ClipPlayer>();
            player->defaultClip = idle;
        }
        auto* sw = o.Add<Tarn::PlayAnimationClipOnGameState>();
        sw->_delay = delay;
        sw->_blend = blend;
        actor = &o;
        return sw;
    }

    GameStateMachine* machine = nullptr;
    AnimationClip* idle = Clip("Idle");
    ClipPlayer* player = nullptr;
    SceneObject* actor = nullptr;
};

// With the scale at 0.5, each 0.05 s frame advances game time by 0.025 s. The 0.5 s delay
// therefore needs 20 frames after the first one, and the 0.3 s fade needs 12.
TEST_F(PlayOnGameStateTest, OnStartClipCrossFadesInDelaySecondsOfGameTimeAfterTheFirstFrame) {
    AnimationClip* wave = Clip("Wave");
    auto* sw = MakeClipSwitch(true, 0.5f, 0.3f);
    sw->_onStart = {wave};
    actor->SetActive(true);
    Time::SetScale(0.5f);
    Frames(1, 0.05);  // the first frame: the wait begins
    Frames(19, 0.05);  // 0.475 s of game time
    EXPECT_EQ(player->CurrentClip(), idle);
    // Game time since the first frame is now 0.525 s, just past the delay, so the fade has begun
    // but is far from done. That is why the weight lies strictly between 0 and 1.
    Frames(2, 0.05);
    EXPECT_EQ(player->CurrentClip(), wave);
    EXPECT_EQ(player->PreviousClip(), idle);
    EXPECT_GT(player->BlendWeight(), 0);
    EXPECT_LT(player->BlendWeight(), 1);
    Frames(14, 0.05);  // past the 0.3 s fade in game time
    EXPECT_FALSE(player->IsBlending());
    EXPECT_EQ(player->CurrentClip(), wave);
}

// The play waits as a task of its own; after the wait it looks at its handles again.
TEST_F(PlayOnGameStateTest, ClipPlayAfterTheWaitDependsOnWhatIsStillThere) {
    enum class During { Nothing, SwitchDisabled, SwitchDestroyed, PlayerDestroyed, NoPlayerAtAll };
    struct Case {
        const char* name;
        During during;
        bool played;
    };
    const Case cases[] = {
        {"nothing", During::Nothing, true},
        {"switch disabled", During::SwitchDisabled, true},
        {"switch destroyed", During::SwitchDestroyed, false},
        {"clip player destroyed", During::PlayerDestroyed, false},
        {"no clip player", During::NoPlayerAtAll, false},
    };
    AnimationClip* cheer = Clip("Cheer");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MakeClipSwitch leaves `player` alone when it adds none, so without this reset the last
        // case would wrap a pointer to the previous case's destroyed player.
        player = nullptr;
        auto* sw = MakeClipSwitch(c.during != During::NoPlayerAtAll, 1, 0.2f);
        sw->_onRunning = {cheer};
        actor->SetActive(true);
        // This handle turns null once its player is destroyed. In the two cases that end without a
        // player, the clip check is skipped and the empty log is what counts.
        Ptr<ClipPlayer> kept(player);
        Frames(1, 0.05);
        machine->Push<Tarn::Core::RunningState>();
        // Ten frames put the change at 0.5 s, in the middle of the 1 s wait. The 12 frames after
        // it bring the total to 1.1 s.
        Frames(10, 0.05);
        if (c.during == During::SwitchDisabled) sw->SetEnabled(false);
        if (c.during == During::SwitchDestroyed) DestroyNow(sw);
        if (c.during == During::PlayerDestroyed) DestroyNow(player);
        Frames(12, 0.05);
        if (kept) {
            EXPECT_EQ(kept->CurrentClip(), c.played ? cheer : idle);
        }
        EXPECT_TRUE(log.Entries().empty());
        DestroyNow(actor);
        // The machine is shared by the cases, so a pause separates this RunningState from the next
        // one. It comes after the actor is destroyed and so cannot reach this case's switch.
        machine->Push<Tarn::Core::PauseState>();
    }
}

TEST_F(PlayOnGameStateTest, EveryClipOfAListIsDrawnAndEmptyEntriesNever) {
    // A fixed seed makes the draws repeatable. If the draws are even, 40 of them miss one of three
    // clips with a chance of about 3 * (2/3)^40, far below one in a million.
    Random::Seed(7);
    std::vector<Ptr<AnimationClip>> clips = {Clip("A"), nullptr, Clip("B"), Clip("C")};
    auto* sw = MakeClipSwitch(true, 0, 0);
    sw->_onRunning = clips;
    actor->SetActive(true);
    Frames(1);
    std::set<AnimationClip*> seen;
    for (int i = 0; i < 40; ++i) {
        machine->Push<Tarn::Core::RunningState>();
        Frames(2);
        // With delay and blend at 0, two frames are enough for the drawn clip to be current. The
        // expected set has no idle clip, so the very first push must already have replaced it.
        seen.insert(player->CurrentClip());
        machine->Push<Tarn::Core::PauseState>();
    }
    EXPECT_EQ(seen, (std::set<AnimationClip*>{clips[0].Get(), clips[2].Get(), clips[3].Get()}));
}

TEST_F(PlayOnGameStateTest, TarnAnimationsOfTheStatesListsPlayInListOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {"Running", {"R2", "R1"}},
        {"Win", {"W1", "F2", "F1"}},
        {"Lose", {"F2", "F1"}},  // an empty lose list, then the game-finish list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new machine for each case keeps the states pushed earlier out of the next one. In the
        // first round this removes the machine from SetUp.
        if (machine) DestroyNow(&machine->sceneObject());
        machine = Make("Machine").Add<GameStateMachine>();
        SceneObject& rig = Make("Rig");
        std::vector<std::string> journal;
        auto animation = [&](const char* name) {
            SceneObject& o = Make(name, &rig.transform());
            auto* a = o.Add<PlayJournal>();
            // Any other play mode could start the animation on the first frame and put its name
            // into the journal before a state is pushed.
            a->_playMode = Tarn::Animations::AnimationPlayMode::PlayByScript;
            a->journal = &journal;
            return Ptr<Tarn::Animations::TarnAnimation>(a);
        };
        auto* sw = rig.Add<Third::Tarn_Scripts::Gameplay::PlayTarnAnimationOnGameState>();
        // The names run backwards, so sorting by name or by creation in ascending order cannot
        // pass for list order, and the empty entry in the middle must not stop R1.
        sw->_onRunning = {animation("R2"), nullptr, animation("R1")};
        sw->_onWin = {animation("W1")};
        sw->_onGameFinish = {animation("F2"), animation("F1")};
        Frames(1);
        EXPECT_TRUE(journal.empty()) << "played by script only";
        if (std::string(c.name) == "Running") machine->Push<Tarn::Core::RunningState>();
        if (std::string(c.name) == "Win") machine->Push<Tarn::Core::WinState>();
        if (std::string(c.name) == "Lose") machine->Push<Tarn::Core::LoseState>();
        Frames(1);
        EXPECT_EQ(journal, c.played);
        // The rig goes before `journal` leaves scope, as its animations hold a raw pointer to it.
        DestroyNow(&rig);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlayOnGameStateTest, TheDottedNameOfTheTarnAnimationSwitchIsKept) {
    // The name is not derived from the C++ namespace, which starts with Third. Scene JSON refers
    // to component types by dotted strings like this one.
    EXPECT_EQ(TypeInfo::Of<Third::Tarn_Scripts::Gameplay::PlayTarnAnimationOnGameState>().fullName(),
              "_3rd.Tarn_Scripts.Gameplay.PlayTarnAnimationOnGameState");
}

TEST_F(PlayOnGameStateTest, PlaySoundOnWinPlaysWhenTheLevelRunsAndNotOnAWin) {
    auto& clip = Assets::Add<SoundClip>("Fanfare");
    auto& preset = Assets::Add<Tarn::SoundPreset>("FanfarePreset");
    preset.clips = {&clip};
    preset.pitch = {1, 1};
    preset.volume = {1, 1};
    SceneObject& o = Make("Speaker");
    auto* source = o.Add<SoundSource>();
    // With its own start switched off, the source can only be started by the preset player or the
    // state component.
    source->playOnStart = false;
    o.Add<Tarn::SoundPresetPlayer>()->soundPresets = {&preset};
    o.Add<Tarn::PlaySoundOnWin>();
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());

    machine->Push<Tarn::Core::RunningState>();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->clip.Get(), &clip);
    // Stopping the source first makes the final check meaningful: a play caused by WinState would
    // show as a source that is playing again.
    source->Stop();
    machine->Push<Tarn::Core::WinState>();
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
