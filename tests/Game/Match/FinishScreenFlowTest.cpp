/*
 * Pushes a win or a loss straight onto the state machine, clicks the button of the finish window
 * at its screen position, and waits for the scene to be replaced. The fixture counts scene loads
 * through a frame hook, and the tests learn from that count that the next scene has come. Each
 * test ends by restarting the app and opening the level again, to see that money and progress come
 * back from the save. After a restart the hook must be added again before the level is opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Content/Assets.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/InputScript.h"
#include "Game/Match/GameController.h"
#include "Game/Match/Linker.h"
#include "Game/Support/GameFixture.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/Level.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/UI/ClaimRewardOnClick.h"
#include "Tarn/UI/FlyingUIPoolMember.h"
#include "Tarn/UI/ReloadCurrentLevelOnClick.h"

using namespace Engine;
using Facade = Tarn::Utilities::CommonGameplayFacade;

namespace {

// The shipped level scene, headless and in one process: a win or a loss, the finish window, the
// claim or the retry, and the next scene. Frames of 1/20 s of real time.
class FinishScreenFlowTest : public GameTests::GameTest {
protected:
    static constexpr double kStep = 1.0 / 20;

    FinishScreenFlowTest() {
        Assets::UnloadAll();
        Assets::SetContentFolder(TARN_SOURCE_DIR "/content");
        Scenes::ReloadBuildList();
        Hook();
    }
    // The app is destroyed while the content folder it loaded from is still set; only then does
    // the folder change.
    ~FinishScreenFlowTest() override {
        app.reset();
        Assets::SetContentFolder("");
    }
    // The hook sits on the current app, so each Restart needs a new call. The count itself is not
    // reset, which is why callers compare it with an earlier value.
    void Hook() { app->AddHook(FrameHook::SceneLoaded, [this] { ++loads; }); }
    // The scene asked for is the same each time; saved progress picks the level template in it, so
    // after a win this call brings up Level_2_Cove.
    void Open() {
        Scenes::Load("Level_1");
        Frames(2, kStep);
    }
    static Tarn::Databases::GameProgressionDatabase& Db() { return *Facade::_db(); }
    static Tarn::Core::GameStateMachine& Machine() { return *Facade::_stateMachine(); }
    static bool LevelIs(const char* templateName) { return Scene::FindByName(templateName) != nullptr; }
    // The centre of a UI element on the overlay canvas, in screen pixels.
    static Vec2 Centre(const SceneObject& o) {
        const Vec3 p = o.transform().position();
        return {p.x, p.y + 55};  // the buttons are 110 high with the pivot at their bottom
    }
    // Runs frames until the scene is replaced; false when it never is.
    bool RunUntilLoaded(int maxFrames) {
        // Goes by the load count and not by a name, because a retry brings the same scene back.
        // The two extra frames let the new scene run before it is examined.
        const int before = loads;
        for (int i = 0; i < maxFrames && loads == before; ++i) Frames(1, kStep);
        if (loads == before) return false;
        Frames(2, kStep);
        return true;
    }

    int loads = 0;
};

// Searching through the parent's transform also reaches a window that is still inactive. Returns
// null when the UI object or the child is not there.
SceneObject* FindWindow(const char* name) {
    SceneObject* ui = Scene::FindByName("UI");
    if (!ui) return nullptr;
    Transform* t = ui->transform().Find(name);
    return t ? &t->sceneObject() : nullptr;
}

TEST_F(FinishScreenFlowTest, AWinOpensTheWindowTheClaimPaysAndTheNextLevelFollows) {
    Open();
    ASSERT_TRUE(LevelIs("Level_1_Beach"));
    SceneObject* win = FindWindow("WinWindow");
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->IsActiveSelf());
    const int64_t money = Db().Money.Value();

    Time::SetScale(0.5f);  // the window counts real time
    Machine().Push<Tarn::Core::WinState>();
    // The level counts as passed with the push itself, before the window shows.
    EXPECT_EQ(Db().PassedLevels.Value(), 1);
    // 19 frames of 0.05 s make 0.95 s and two more make 1.05 s, so the window has to open in
    // between. At half scale, game time would have reached only 0.525 s.
    Frames(19, kStep);
    EXPECT_FALSE(win->IsActiveSelf());
    Frames(2, kStep);
    ASSERT_TRUE(win->IsActiveSelf());
    Time::SetScale(1);

    auto* claim = win->FindInChildren<Tarn::ClaimRewardOnClick>();
    ASSERT_NE(claim, nullptr);
    const float reward = Facade::_level()->Reward();
    EXPECT_GT(reward, 0);
    InputScript::Get().Click(Centre(claim->sceneObject()));
    Frames(4, kStep);
    ASSERT_TRUE(claim->IsClaimed());
    int flying = 0;
    for (auto* coin : Scene::FindAll<Tarn::FlyingUIPoolMember>()) {
        flying += coin->sceneObject().IsActiveSelf() ? 1 : 0;
        EXPECT_TRUE(coin->transform().IsChildOf(Scene::FindByName("UI")->transform())) << "drawn on the canvas";
    }
    EXPECT_GE(flying, 8);
    EXPECT_EQ(Db().Money.Value(), money);  // the coins are in the air

    ASSERT_TRUE(RunUntilLoaded(100));
    EXPECT_EQ(Db().Money.Value(), money + reward);
    EXPECT_TRUE(LevelIs("Level_2_Cove"));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0) << log.Entries()[0].message;

    Restart();
    Hook();
    Open();
    EXPECT_EQ(Db().Money.Value(), money + reward);
    EXPECT_EQ(Db().PassedLevels.Value(), 1);
    EXPECT_TRUE(LevelIs("Level_2_Cove"));
}

TEST_F(FinishScreenFlowTest, ALossAndARetryPayTheLoseMoneyAndReplayTheLevel) {
    Open();
    ASSERT_TRUE(LevelIs("Level_1_Beach"));
    // The level's match controller pays what it counted.
    auto* controller = Scene::FindFirst<HaldenScripts::GameController>();
    ASSERT_NE(controller, nullptr);
    // No enemy dies in this test, so the sum is set by hand; the retry must pay exactly these 12.
    controller->moneyLose = 12;
    const int64_t money = Db().Money.Value();

    Machine().Push<Tarn::Core::LoseState>();
    Frames(22, kStep);
    SceneObject* lose = FindWindow("LoseWindow");
    ASSERT_NE(lose, nullptr);
    ASSERT_TRUE(lose->IsActiveSelf());
    EXPECT_FALSE(FindWindow("WinWindow")->IsActiveSelf());
    auto* retry = lose->FindInChildren<Tarn::UI::ReloadCurrentLevelOnClick>();
    ASSERT_NE(retry, nullptr);
    InputScript::Get().Click(Centre(retry->sceneObject()));
    ASSERT_TRUE(RunUntilLoaded(20));
    EXPECT_EQ(Db().Money.Value(), money + 12);
    // A loss adds no passed level, so the same template comes back.
    EXPECT_EQ(Db().PassedLevels.Value(), 0);
    EXPECT_TRUE(LevelIs("Level_1_Beach"));

    Restart();
    Hook();
    Open();
    EXPECT_EQ(Db().Money.Value(), money + 12);
    EXPECT_TRUE(LevelIs("Level_1_Beach"));
}

}  // namespace
