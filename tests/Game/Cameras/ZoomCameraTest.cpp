#include <gtest/gtest.h>

#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Game/Support/GameFixture.h"
#include "Game/Cameras/ZoomCamera.h"

using namespace Engine;

namespace {

constexpr double kDt = 0.025;  // 40 frames a second: 0.3 s, 0.5 s and 1 s are whole frames

class ZoomCameraTest : public GameTests::GameTest {
protected:
    ZoomCamera* MakeZoom(bool on) {
        SceneObject& cam = Make("MergeCamera");
        cam.transform().SetPosition(kStart);
        auto* zoom = cam.Add<ZoomCamera>();
        zoom->isOn = on;
        zoom->zoomPosition = {100, 8, -2};  // its x is always replaced
        Step(1);                            // first frame: the start position is taken
        return zoom;
    }
    void Step(int frames) { Frames(frames, kDt); }
    static Vec3 Pos(ZoomCamera* z) { return z->transform().position(); }

    static constexpr Vec3 kStart{0, 10, -5};
};

TEST_F(ZoomCameraTest, AMergeWithTheZoomOffLeavesTheCamera) {
    ZoomCamera* zoom = MakeZoom(false);
    zoom->MergeZoom({3, 0, 4});
    EXPECT_FALSE(zoom->IsScheduled("BackZoom"));
    for (int i = 0; i < 80; ++i) {
        Step(1);
        ASSERT_EQ(Pos(zoom), kStart) << "frame " << i;
    }
    EXPECT_EQ(zoom->zoomPosition.x, 100);
}

TEST_F(ZoomCameraTest, OneMergeGoesToTheUnitsXAndComesBackASecondLater) {
    ZoomCamera* zoom = MakeZoom(true);
    zoom->MergeZoom({3, 50, 50});  // only the unit's x counts
    Step(10);                      // 0.25 s: under way
    EXPECT_GT(Pos(zoom).x, 0);
    EXPECT_LT(Pos(zoom).x, 3);
    Step(12);  // past 0.5 s
    EXPECT_NEAR(Pos(zoom).x, 3, 1e-5);
    EXPECT_NEAR(Pos(zoom).y, 8, 1e-5);
    EXPECT_NEAR(Pos(zoom).z, -2, 1e-5);
    Step(17);  // 0.975 s: still there
    EXPECT_NEAR(Pos(zoom).x, 3, 1e-5);
    Step(3);  // the return has begun
    EXPECT_LT(Pos(zoom).x, 3 - 1e-3);
    Step(20);  // 0.5 s of return (and a frame)
    EXPECT_NEAR(Pos(zoom).x, kStart.x, 1e-5);
    EXPECT_NEAR(Pos(zoom).y, kStart.y, 1e-5);
    EXPECT_NEAR(Pos(zoom).z, kStart.z, 1e-5);
}

TEST_F(ZoomCameraTest, TwoQuickMergesHeadForTheSecondUnitAndEachReturnsOnItsOwnClock) {
    ZoomCamera* zoom = MakeZoom(true);
    zoom->MergeZoom({3, 0, 0});
    Step(12);  // 0.3 s later
    float between = Pos(zoom).x;
    EXPECT_GT(between, 0);
    zoom->MergeZoom({-4, 0, 0});
    EXPECT_EQ(zoom->zoomPosition.x, -4);

    // From the second merge on the camera heads for -4, never back towards 3.
    float last = between;
    for (int frame = 12; frame < 39; ++frame) {
        Step(1);
        ASSERT_LE(Pos(zoom).x, last + 1e-6f) << "frame " << frame;
        last = Pos(zoom).x;
    }
    EXPECT_NEAR(Pos(zoom).x, -4, 1e-5) << "1 s after the first merge";

    // The first return is due 1 s after the first merge, the second 1 s after the second.
    Step(2);  // frame 41
    EXPECT_GT(Pos(zoom).x, -4 + 1e-3);
    Step(11);  // frame 52: the second return takes over from here
    float atSecondReturn = Pos(zoom).x;
    EXPECT_LT(atSecondReturn, -0.5f);
    Step(12);  // frame 64: the first return is over, the second still runs
    EXPECT_LT(Pos(zoom).x, -0.05f);
    EXPECT_GT(Pos(zoom).x, atSecondReturn);
    Step(10);  // frame 74: 0.5 s and a frame after the second return
    EXPECT_NEAR(Pos(zoom).x, kStart.x, 1e-5);
    EXPECT_FALSE(zoom->IsScheduled("BackZoom"));
}

TEST_F(ZoomCameraTest, TheReturnCountsGameTime) {
    ZoomCamera* zoom = MakeZoom(true);
    Time::SetScale(0.5f);
    zoom->MergeZoom({3, 0, 0});
    Step(78);  // 1.95 s of real time, 0.975 s of game time
    EXPECT_NEAR(Pos(zoom).x, 3, 1e-5);
    Step(4);
    EXPECT_LT(Pos(zoom).x, 3 - 1e-3);
}

}  // namespace
