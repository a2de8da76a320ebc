// The game's event sounds and the player's sound and vibration switches, on the shipped content:
// the scripted player plays levels through input, and the test listens to what sounds and pulses.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "App/Tools/AutoPlayer.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Services/LocalHaptics.h"
#include "Engine/Services/Services.h"
#include "Engine/UI/UiButton.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiText.h"
#include "Game/Hud/SettingsPanel.h"
#include "Game/Support/GameFixture.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/GameStates.h"
#include "Tarn/Utilities/FeedbackSwitches.h"
#include "Tarn/Utilities/SoundBoard.h"
#include "Tarn/Utilities/TarnSound.h"

using namespace Engine;

namespace {

class GameSoundsTest : public GameTests::GameTest {
protected:
    GameSoundsTest() {
        Assets::UnloadAll();
        Assets::SetContentFolder(TARN_SOURCE_DIR "/content");
        Scenes::ReloadBuildList();
        Listen();
    }
    ~GameSoundsTest() override {
        app.reset();
        Assets::SetContentFolder("");
    }

    void Listen() {
        Tarn::TarnSound::Played().Add(this, std::function<void(const std::string&, const std::string&)>(
                                                [this](const std::string& cue, const std::string& clip) {
                                                    ++played[cue];
                                                    clips[cue] = clip;
                                                }));
    }

    bool PlayLevels(int levels) {
        Scenes::Load(0);
        AutoPlayOptions options;
        options.levels = levels;
        options.maxLevelSeconds = 120;
        AutoPlayer player(*app, options);
        const bool ok = player.RunHeadless();
        EXPECT_TRUE(ok) << player.failure();
        return ok;
    }

    static NullAudioOutput& Mixer() { return *AudioSystem::Get().nullOutput(); }
    static uint64_t Pulses() { return static_cast<LocalHaptics&>(Services::Haptics()).TotalCount(); }

    std::map<std::string, int> played;
    std::map<std::string, std::string> clips;
};

// Every event of a played level sounds with its own clip, and every cue reaches the mixer as a
// voice of that clip's samples.
TEST_F(GameSoundsTest, EachEventPlaysItsClip) {
    ASSERT_TRUE(PlayLevels(2));
    // A lost level: the lose jingle plays as its window opens.
    Scenes::Load("Level_1");
    Frames(2, 1.0 / 20);
    Tarn::Utilities::CommonGameplayFacade::_stateMachine()->Push<Tarn::Core::LoseState>();
    Frames(100, 1.0 / 20);

    const struct {
        const char* cue;
        const char* clip;
    } table[] = {
        {"Click", "Snd_Click"},         {"Purchase", "Snd_Purchase"}, {"MergePop", "Snd_MergePop"},
        {"Launch", "Snd_Launch"},       {"SwordHit", "Snd_SwordHit"}, {"BowShot", "Snd_BowShot"},
        {"Death", "Snd_Death"},         {"CoinPickup", "Snd_CoinPickup"}, {"Win", "Snd_Win"},
        {"Lose", "Snd_Lose"},
    };
    int total = 0;
    for (const auto& row : table) {
        EXPECT_GT(played[row.cue], 0) << row.cue << " never played";
        EXPECT_EQ(clips[row.cue], row.clip) << row.cue;
        // The clip is the generated file, decoded: a sound of a few tenths of a second.
        auto* clip = Assets::Load<SoundClip>(row.clip);
        ASSERT_NE(clip, nullptr) << row.clip;
        EXPECT_GT(clip->length(), 0.03) << row.clip;
        EXPECT_LT(clip->length(), 2.0) << row.clip;
        total += played[row.cue];
    }
    EXPECT_EQ(int(played.size()), int(std::size(table))) << "a cue outside the table played";
    EXPECT_EQ(Mixer().starts(), total);
    EXPECT_EQ(Mixer().masterVolume(), 1.0f);
}

// The switches, set in the panel, stay set in the next session and hold there: no voice reaches
// the mixer and no pulse the platform. With them on, the same play sounds and vibrates.
TEST_F(GameSoundsTest, SwitchesPersistAcrossARestartAndMuteAndStopPulses) {
    ASSERT_TRUE(PlayLevels(1));
    const int soundsOn = Mixer().starts();
    const uint64_t pulsesOn = Pulses();
    EXPECT_GT(soundsOn, 0);
    EXPECT_GT(pulsesOn, 0u);

    // The player opens the panel and turns both off.
    Scenes::Load("Level_1");
    Frames(2, 1.0 / 20);
    auto* panel = Scene::FindFirst<SettingsPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->IsOpen());
    panel->Toggle();
    ASSERT_TRUE(panel->IsOpen());
    panel->ToggleSound();
    panel->ToggleVibration();
    EXPECT_EQ(panel->soundLabel->text(), "Sound: Off");
    EXPECT_EQ(panel->vibrationLabel->text(), "Vibration: Off");
    EXPECT_EQ(Mixer().masterVolume(), 0.0f);

    Restart();
    Listen();
    HaldenScripts::GameController::ClearStatics();
    played.clear();
    EXPECT_FALSE(Tarn::FeedbackSwitches::SoundOn());
    EXPECT_FALSE(Tarn::FeedbackSwitches::VibrationOn());
    ASSERT_TRUE(PlayLevels(1));
    EXPECT_EQ(Mixer().starts(), 0);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(Pulses(), 0u);
    EXPECT_EQ(Mixer().masterVolume(), 0.0f);
    auto* shown = Scene::FindFirst<SettingsPanel>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->soundLabel->text(), "Sound: Off");

    // Back on: sounds and pulses again.
    shown->ToggleSound();
    shown->ToggleVibration();
    EXPECT_EQ(Mixer().masterVolume(), 1.0f);
    Restart();
    Listen();
    HaldenScripts::GameController::ClearStatics();
    ASSERT_TRUE(PlayLevels(1));
    EXPECT_GT(Mixer().starts(), 0);
    EXPECT_GT(Pulses(), 0u);
}

// The panel through the pointer, as the player uses it: the gear opens it, each switch turns its
// setting off (with a click sound while sound is still on), Close closes it.
TEST_F(GameSoundsTest, TheGearOpensThePanelAndItsSwitchesWorkByClicks) {
    Scenes::Load("Level_1");
    Frames(2, 1.0 / 20);
    auto* panel = Scene::FindFirst<SettingsPanel>();
    ASSERT_NE(panel, nullptr);
    auto centre = [](const char* path) {
        Transform* t = Scene::FindByName("UI")->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        const auto corners = t->sceneObject().Get<UiRect>()->WorldCorners();
        return Vec2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    };
    auto click = [this](Vec2 at) {
        InputScript::Get().Click(at);
        Frames(3, 1.0 / 20);
    };
    click(centre("Settings/Gear"));
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(played["Click"], 1);

    click(centre("Settings/Panel/Box/Vibration"));
    EXPECT_FALSE(Tarn::FeedbackSwitches::VibrationOn());
    EXPECT_TRUE(Tarn::FeedbackSwitches::SoundOn());
    EXPECT_EQ(played["Click"], 2);
    click(centre("Settings/Panel/Box/Sound"));
    EXPECT_FALSE(Tarn::FeedbackSwitches::SoundOn());
    EXPECT_EQ(panel->soundLabel->text(), "Sound: Off");
    EXPECT_EQ(panel->vibrationLabel->text(), "Vibration: Off");
    // The switch's own click still sounded: the sound was on when it was pressed.
    EXPECT_EQ(played["Click"], 3);

    click(centre("Settings/Panel/Box/Close"));
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(played["Click"], 3);  // sound is off now
}

}  // namespace
