/*
 * Checks that virtual cameras take over the view when their priority rises. The setup puts each
 * rising camera on its own scene object together with the component that raises it, while a
 * director on the main camera picks the live one. The tests push game states or let time pass, and
 * run at least one frame before they read the priorities and the live camera.
 */
#include <gtest/gtest.h>

#include "Engine/Cameras/CameraDirector.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Rendering/Camera.h"
#include "Game/Cameras/SetCameraPriorityAfter.h"
#include "Game/Cameras/SetCameraPriorityOnGameRun.h"
#include "Game/Cameras/SetCameraPriorityOnGameWin.h"
#include "Game/Support/GameFixture.h"
#include "Tarn/Core/GameStateMachine.h"

using namespace Engine;
using Tarn::Core::GameStateMachine;
using Tarn::Core::LoseState;
using Tarn::Core::RunningState;
using Tarn::Core::WinState;

namespace {

// A merge camera at priority 10 and three others at 1 that rise to 20, 30 and 40 at their moments.
class CameraPriorityTest : public GameTests::GameTest {
protected:
    void SetUp() override {
        machine = Make("Machine").Add<GameStateMachine>();
        SceneObject& real = Make("Main");
        real.Add<Camera>()->SetMain(true);
        director = real.Add<CameraDirector>();

        // At 10 this camera outranks the three waiting at 1 and loses to whichever rises first, so
        // it is live at the start.
        merge = AddVcam("Merge", 10);
        SceneObject& onRun = Make("OnRun");
        run = AddVcam(onRun, 1);
        onRun.Add<SetCameraPriorityOnGameRun>()->_priority = 20;
        SceneObject& onWin = Make("OnWin");
        win = AddVcam(onWin, 1);
        onWin.Add<SetCameraPriorityOnGameWin>()->_priority = 30;
        SceneObject& later = Make("Later");
        after = AddVcam(later, 1);
        auto* a = later.Add<SetCameraPriorityAfter>();
        a->_priority = 40;
        // The delay and the priorities are written after Add and before the first frame, so the
        // components run with these values from their first frame on.
        a->_after = 1.5f;
    }
    VirtualCamera* AddVcam(const char* name, int priority) { return AddVcam(Make(name), priority); }
    static VirtualCamera* AddVcam(SceneObject& o, int priority) {
        auto* v = o.Add<VirtualCamera>();
        v->SetPriority(priority);
        return v;
    }

    GameStateMachine* machine = nullptr;
    CameraDirector* director = nullptr;
    VirtualCamera* merge = nullptr;
    VirtualCamera* run = nullptr;
    VirtualCamera* win = nullptr;
    VirtualCamera* after = nullptr;
};

TEST_F(CameraPriorityTest, EachRisesAtItsMomentAndTheDirectorShowsTheHighest) {
    Frames(1, 0.1);
    EXPECT_EQ(director->liveCamera(), merge);
    EXPECT_EQ(run->priority(), 1);

    machine->Push<LoseState>();
    Frames(1, 0.1);
    EXPECT_EQ(win->priority(), 1) << "a loss is not a win";

    machine->Push<RunningState>();
    Frames(1, 0.1);
    EXPECT_EQ(run->priority(), 20);
    EXPECT_EQ(director->liveCamera(), run);

    machine->Push<WinState>();
    Frames(1, 0.1);
    EXPECT_EQ(win->priority(), 30);
    EXPECT_EQ(director->liveCamera(), win);

    EXPECT_EQ(after->priority(), 1) << "0.4 s after the first frame";
    Frames(10, 0.1);  // 1.4 s
    EXPECT_EQ(after->priority(), 1);
    // This brings the clock to about 1.6 s. The checks stay a frame clear of 1.5 s on both sides,
    // so rounding in the summed steps of 0.1 cannot decide the result.
    Frames(2, 0.1);
    EXPECT_EQ(after->priority(), 40);
    EXPECT_EQ(director->liveCamera(), after);
}

TEST_F(CameraPriorityTest, TheDelayedPriorityCountsGameTime) {
    Time::SetScale(0.5f);
    Frames(25, 0.1);  // 2.5 s real, 1.25 s game
    EXPECT_EQ(after->priority(), 1);
    // 31 frames of 0.1 s at half speed make 1.55 s of game time, just past the 1.5 s delay. A
    // delay counted in real time would have ended during the first 25 frames.
    Frames(6, 0.1);
    EXPECT_EQ(after->priority(), 40);
}

}  // namespace
