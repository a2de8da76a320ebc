/*
 * Loads a camera template and two shake profiles from JSON and plays them through a win, joining
 * content loading with the shaker, the zoom hub and the state machine. The profiles are read first
 * as assets, then the template is copied into the scene and its references are compared with those
 * assets. The final checks on noise and distance depend on the numbers in the JSON and on the
 * frames run, so these belong together.
 */
#include <gtest/gtest.h>

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Instantiate.h"
#include "Support/ContentFixture.h"
#include "Tarn/Cameras/AnimatedZoomHub.h"
#include "Tarn/Cameras/GameplayCameraShaker.h"
#include "Tarn/Cameras/ShakeProfile.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;

namespace {

using CameraContentTest = TestSupport::WithContent<TarnTests::TarnTest>;

TEST_F(CameraContentTest, AnAuthoredCameraShakesWithTheProfilesItNamesAndZoomsAsAuthored) {
    Content({{"Resources/WinShake.json",
              R"({"$type": "Tarn.Cameras.ShakeProfile", "frequency": 3, "intensity": 2, "time": 1, "delay": 0.25})"},
             {"Resources/LoseShake.json", R"({"$type": "Tarn.Cameras.ShakeProfile", "intensity": 5})"},
             {"Templates/ShakyCamera.json", R"({
               "name": "ShakyCamera",
               "components": [{"$type": "Engine.VirtualCamera", "body": {"cameraDistance": 8}},
                              {"$type": "Tarn.Cameras.GameplayCameraShaker", "_winShake": "WinShake", "_loseShake": "LoseShake"},
                              {"$type": "Tarn.AnimatedZoomHub", "_ease": "OutQuad", "_updateType": "AfterFrame",
                               "_to": 2, "_duration": 0.5, "_playAtStart": true}]})"}});
    const auto* win = Assets::Load<Tarn::Cameras::ShakeProfile>("WinShake");
    ASSERT_NE(win, nullptr);
    EXPECT_FLOAT_EQ(win->delay, 0.25f);
    EXPECT_FLOAT_EQ(Assets::Load<Tarn::Cameras::ShakeProfile>("LoseShake")->time, 0);  // the default

    // Made before the camera, so that the shaker subscribes to this machine and the pushes below
    // reach it.
    auto* machine = Make("StateMachine").Add<Tarn::Core::GameStateMachine>();
    SceneObject* authored = Templates::Get("ShakyCamera");
    ASSERT_NE(authored, nullptr);
    SceneObject& camera = Instantiate(*authored);
    auto* shaker = camera.Get<Tarn::Cameras::GameplayCameraShaker>();
    auto* hub = camera.Get<Tarn::AnimatedZoomHub>();
    ASSERT_NE(shaker, nullptr);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(shaker->_winShake.Get(), win);
    EXPECT_EQ(hub->_ease, Tweening::Ease::OutQuad);
    EXPECT_EQ(hub->_updateType, Tarn::Common::UpdateType::AfterFrame);

    // Lets the placed components start, which also begins the zoom that plays at start.
    Frames(1);
    machine->Push<Tarn::Core::RunningState>();
    machine->Push<Tarn::Core::WinState>();
    Frames(30);  // half a second: past the delay, and the zoom has ended
    const VirtualCamera* vcam = camera.Get<VirtualCamera>();
    // With 0.25 s of delay gone, about 0.25 s of the one-second fade has run: 2 × 0.75 is about
    // 1.5, between the two bounds.
    EXPECT_GT(vcam->noise().amplitudeGain, 1);
    EXPECT_LT(vcam->noise().amplitudeGain, 2);
    EXPECT_FLOAT_EQ(vcam->noise().frequencyGain, 3);
    // The authored distance of 8 plus the relative zoom of 2.
    EXPECT_NEAR(vcam->body().cameraDistance, 10, 1e-3f);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
