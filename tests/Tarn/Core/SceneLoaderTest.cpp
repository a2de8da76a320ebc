/*
 * Checks how a scene loader leaves one scene for another, with scene files and a build list
 * written to a temporary folder. The fixture opens a scene, then counts finished loads through an
 * application hook and departures through a state machine listener. A request only queues the
 * change, so frames must run before the new scene can be inspected. The loader is fetched through
 * the facade again after a load, because the new scene brings its own. The closing tests check a
 * level's numbers, reward and scene name rule.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <string>
#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Tweening/Tweening.h"
#include "Support/TempDir.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/Level.h"
#include "Tarn/Core/SceneLoader.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;
using Tarn::Core::SceneLoader;
using Facade = Tarn::Utilities::CommonGameplayFacade;

namespace {

const char* LevelScene(int number) {
    // Static storage keeps the returned pointer valid after the call. Calling again with the same
    // number overwrites that text, and the array limits number to 0 to 2.
    static std::string text[3];
    std::ostringstream out;
    out << R"({"objects": [
      {"name": "Game", "components": [{"$type": "Tarn.Core.GameStateMachine"}, {"$type": "Tarn.Core.SceneLoader"}]},
      {"name": "Level", "components": [{"$type": "Tarn.Gameplay.Level", "_sceneNumber": )"
        << number << R"(}]},
      {"name": "Transition", "components": [{"$type": "Tarn.SceneTransitionAnimations", "_fadeOut": "Transition/Fade"}],
       "children": [{"name": "Fade", "active": false}]},
      {"name": "Bare", "components": [{"$type": "Tarn.SceneTransitionAnimations"}]}
    ]})";
    text[number] = out.str();
    return text[number].c_str();
}

class SceneLoaderTest : public TarnTests::TarnStorageTest {
protected:
    // The files are written first, because reloading the build list reads build.json from the
    // folder set just before.
    SceneLoaderTest() {
        dir.Write("Scenes/Boot.json", R"({"objects": [{"name": "Boot", "components": [
            {"$type": "Tarn.Databases.GameProgressionDatabase"}, {"$type": "Tarn.Gameplay.LastLevelSceneLoader"}]}]})");
        dir.Write("Scenes/Level_1.json", LevelScene(1));
        dir.Write("Scenes/Level_2.json", LevelScene(2));
        dir.Write("Scenes/Plain.json",
                  R"({"objects": [{"name": "Game", "components": [{"$type": "Tarn.Core.GameStateMachine"}]}]})");
        // The level scenes are not in number order: levels are found by the name's last piece.
        dir.Write("build.json", R"({"scenes": ["Boot", "Level_2", "Level_1", "Plain"]})");
        Assets::SetContentFolder(dir.str());
        Scenes::ReloadBuildList();
        app->AddHook(FrameHook::SceneLoaded, [this] { ++loads; });
    }
    // The application must go while the counter its hook reaches through this, and the folder,
    // still exist; left to the base class, it would outlive both.
    ~SceneLoaderTest() override {
        app.reset();
        Assets::SetContentFolder("");
    }

    // Loads a scene, runs its first frame and listens to its SceneLoading pushes.
    void Open(const std::string& name) {
        // The change happens during a frame, so the listener can be attached only after the frames
        // have run. A failed name check leaves just this helper, not the calling test.
        Scenes::Load(name);
        Frames(2);
        ASSERT_EQ(scene().name(), name);
        Facade::_stateMachine()->On<Tarn::Core::SceneLoading>(
            [this] {
                ++leaving;
                pendingDuringNotification = app->IsSceneChangePending();
            },
            nullptr);
    }

    TestSupport::TempDir dir;
    int loads = 0;
    int leaving = 0;
    // Starts as true so that a test expecting false fails if the listener never ran.
    bool pendingDuringNotification = true;
};

// The first request wins: the later ones in the same frame are dropped, so the scene is Level_1
// again although level 2 was asked for last.
TEST_F(SceneLoaderTest, TwoReloadsInOneFramePushOnceAndLoadOnce) {
    Open("Level_1");
    EXPECT_EQ(loads, 1);
    SceneLoader* loader = Facade::_sceneLoader();
    loader->ReloadCurrentScene();
    loader->ReloadCurrentScene();
    loader->LoadLevel(2);
    EXPECT_EQ(leaving, 1);
    Frames(2);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(scene().name(), "Level_1");
    // The new scene has a loader of its own that may load again.
    EXPECT_FALSE(Facade::_sceneLoader()->IsSceneLoading());
    Facade::_sceneLoader()->LoadLevel(2);
    Frames(1);
    EXPECT_EQ(scene().name(), "Level_2");
    EXPECT_TRUE(log.Entries().empty());
}

// Listeners hear SceneLoading before the change is queued. When the call returns, the change is
// pending and the tweens are gone, yet loads rises only in the next frame.
TEST_F(SceneLoaderTest, WithoutADelayTheLoadFollowsTheNotificationsInTheSameFrame) {
    Open("Level_1");
    auto* machine = Facade::_stateMachine();
    Tweening::Tween unrelated = Tweening::DelayedCall(100, [] {});
    Facade::_sceneLoader()->ReloadCurrentScene();
    EXPECT_EQ(leaving, 1);
    EXPECT_FALSE(pendingDuringNotification);
    EXPECT_TRUE(app->IsSceneChangePending());
    EXPECT_TRUE(machine->Last()->Is<Tarn::Core::SceneLoading>());
    EXPECT_FALSE(unrelated.IsActive());  // every tween was killed
    EXPECT_EQ(Tweening::ActiveCount(), 0);
    Frames(1);
    EXPECT_EQ(loads, 2);
}

// At scale 0.5 the delay of 0.5 s takes 1 s of real time, or 60 frames of 1/60 s. After 55 frames
// nothing has loaded; after 65, at 0.54 s of game time, the scene has changed. Tweens die when the
// delay ends, not when the reload is requested.
TEST_F(SceneLoaderTest, TheDelayCountsScaledGameTime) {
    Open("Level_2");
    core->nextLevelLoadDelay = 0.5f;
    Time::SetScale(0.5f);
    Tweening::Tween unrelated = Tweening::DelayedCall(100, [] {}, true);
    Facade::_sceneLoader()->ReloadCurrentScene();
    EXPECT_EQ(leaving, 1);
    EXPECT_FALSE(app->IsSceneChangePending());
    Frames(55);  // 0.46 s of game time
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(unrelated.IsActive());
    // Nothing may follow the departure meanwhile.
    Facade::_stateMachine()->Push<Tarn::Core::WinState>();
    EXPECT_EQ(log.Count(LogLevel::Error, "WinState can't go after SceneLoading"), 1);
    Frames(10);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(scene().name(), "Level_2");
    EXPECT_FALSE(unrelated.IsActive());
}

TEST_F(SceneLoaderTest, TweensMayOutliveTheSceneWhenTheSettingsSaySo) {
    Open("Level_1");
    core->clearTweensOnSceneExit = false;
    Tweening::Tween unrelated = Tweening::DelayedCall(100, [] {});
    Facade::_sceneLoader()->ReloadCurrentScene();
    Frames(1);
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(unrelated.IsActive());
}

// Plain has neither a level nor a loader, so the facade makes a loader on an object of its own.
// Without a level the departure is skipped: no delay, no pushed state, no killed tweens.
TEST_F(SceneLoaderTest, ASceneWithoutALevelLoadsAtOnceAndPushesNothing) {
    Open("Plain");
    core->nextLevelLoadDelay = 1;
    auto* machine = Facade::_stateMachine();
    Tweening::Tween unrelated = Tweening::DelayedCall(100, [] {});
    SceneLoader* loader = Facade::_sceneLoader();
    EXPECT_EQ(loader->sceneObject().name(), "SceneLoader [created at runtime]");
    loader->ReloadCurrentScene();
    EXPECT_EQ(leaving, 0);
    EXPECT_TRUE(machine->IsEmpty());
    EXPECT_TRUE(app->IsSceneChangePending());
    EXPECT_TRUE(unrelated.IsActive());
    Frames(1);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(scene().name(), "Plain");
}

// The count is the build list's length less one: four scenes give 3. Level 1 finds Level_1 by name
// although index 1 holds Level_2; level 3 matches no name and falls back to index 3, counted from
// 0, which is Plain.
TEST_F(SceneLoaderTest, LevelNumbersOutsideTheGameAreCorrectedToOne) {
    EXPECT_EQ(SceneLoader::CountOfLevelsInGame(), 3);
    struct Case {
        int number;
        const char* message;  // empty: accepted
        const char* scene;
    };
    const Case cases[] = {
        {0, "You tried to load level with number less than 1! I wll load level 1", "Level_1"},
        {-4, "You tried to load level with number less than 1! I wll load level 1", "Level_1"},
        {4, "You tried to load level more than count of levels in game! I will load 1 level", "Level_1"},
        {2, "", "Level_2"},
        {1, "", "Level_1"},
        {3, "", "Plain"},  // equal to the count: accepted; no scene ends in "_3", so by index
    };
    Open("Level_2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        log.Clear();
        Facade::_sceneLoader()->LoadLevel(c.number);
        Frames(1);
        EXPECT_EQ(scene().name(), c.scene);
        if (*c.message)
            EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{c.message}));
        else
            EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    }
    EXPECT_EQ(SceneLoader::CurrentSceneName(), "Plain");
}

TEST_F(SceneLoaderTest, TheBootSceneLoadsTheLastPlayedLevel) {
    SaveStore::Save("LastSceneNumber", int32_t(2));
    Scenes::Load("Boot");
    Frames(2);
    EXPECT_EQ(scene().name(), "Level_2");
    Frames(1);
    // The level's database records it again.
    EXPECT_EQ(SaveStore::Load<int32_t>("LastSceneNumber", 0), 2);
}

// With game time frozen the reload's own delay never ends, so loads stays at 1. The fade still
// appears between 0.2 s and 0.4 s (24 frames), around the 0.3 s delay.
TEST_F(SceneLoaderTest, TheFadeOutShowsAfterTheDelayInRealTime) {
    Open("Level_1");
    core->nextLevelLoadDelay = 0.3f;
    Time::SetScale(0);  // game time stands still; the fade does not wait for it
    SceneObject* transition = Scene::FindByName("Transition");
    ASSERT_NE(transition, nullptr);
    Ptr<SceneObject> fade(&transition->transform().GetChild(0)->sceneObject());
    ASSERT_EQ(fade->name(), "Fade");
    ASSERT_FALSE(fade->IsActiveSelf());
    Facade::_sceneLoader()->ReloadCurrentScene();
    Frames(12);  // 0.2 s
    EXPECT_FALSE(fade->IsActiveSelf());
    Frames(12);
    EXPECT_TRUE(fade->IsActiveSelf());
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(log.Entries().empty());  // the transition without a fade-out stays silent
}

// A lone scene gives a count of 0, so no number passes both checks: 0 becomes 1 in the first, then
// 1 exceeds 0 and the second sets it to 1 again. The scene is still found by its name.
TEST_F(SceneLoaderTest, OneSceneBuildsLogBothCorrections) {
    dir.Write("build.json", R"({"scenes": ["Level_1"]})");
    Scenes::ReloadBuildList();
    Open("Level_1");
    EXPECT_EQ(SceneLoader::CountOfLevelsInGame(), 0);
    Facade::_sceneLoader()->LoadLevel(0);
    EXPECT_EQ(log.Count(LogLevel::Error, "less than 1"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "more than count of levels"), 1);
    Frames(1);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(scene().name(), "Level_1");
}

class LevelTest : public TarnTests::TarnStorageTest {};

TEST_F(LevelTest, RewardAndNumbers) {
    auto* level = Make("Level").Add<Tarn::Gameplay::Level>();
    level->_sceneNumber = 4;
    EXPECT_EQ(level->SceneNumber(), 4);
    EXPECT_EQ(level->GetNextSceneNumber(), 5);
    EXPECT_EQ(level->Reward(), 50);
    core->winReward._startOffset = 20;
    level->RewardMultiplier.SetValue(2.5f);
    EXPECT_EQ(level->Reward(), 50);
}

// The piece after the last underscore, or the whole name without one, must be a complete integer
// with an optional sign. Level_1x and Level_1.5 fail because text is left over after the 1. The
// check reads the current scene's name, so renaming is enough.
TEST_F(LevelTest, ValidScenesEndInANumber) {
    const std::pair<const char*, bool> cases[] = {
        {"Level_3", true}, {"My_Level_12", true}, {"7", true}, {"Level_-2", true}, {"Level_+2", true},
        {"Boot", false},   {"Level_", false},     {"Level_x1", false}, {"Level_1x", false}, {"Level_1.5", false},
    };
    for (auto [name, valid] : cases) {
        scene().SetName(name);
        EXPECT_EQ(Tarn::Gameplay::Level::IsValid(), valid) << name;
    }
}

}  // namespace
