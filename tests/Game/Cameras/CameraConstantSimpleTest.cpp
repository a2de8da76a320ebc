#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Engine/Core/Scene.h"
#include "Engine/Rendering/Camera.h"
#include "Game/Cameras/CameraConstantSimple.h"
#include "Game/Support/GameFixture.h"

using namespace Engine;

namespace {

class CameraConstantSimpleTest : public GameTests::GameTest {
protected:
    // A camera authored at 60 degrees (or orthographic size 10) for the default 720 x 1280.
    CameraConstantSimple* MakeCamera(bool orthographic, float widthOrHeight) {
        SceneObject& o = Make("Camera");
        camera = o.Add<Camera>();
        camera->SetProjection(orthographic ? CameraProjection::Orthographic : CameraProjection::Perspective);
        camera->SetFieldOfView(60);
        camera->SetOrthographicSize(10);
        camera->SetAspect(720.0f / 1280.0f);
        auto* keep = o.Add<CameraConstantSimple>();
        keep->WidthOrHeight = widthOrHeight;
        return keep;
    }
    float Lens() const { return camera->orthographic() ? camera->orthographicSize() : camera->fieldOfView(); }

    Camera* camera = nullptr;
};

constexpr float k34 = 0.75f;
constexpr float k9x19 = 9 / 19.5f;

TEST_F(CameraConstantSimpleTest, KeepsTheReferenceWidthOrHeightOnEveryScreen) {
    struct Case {
        bool orthographic;
        float widthOrHeight;
        float aspect;
        float lens;  // vertical field of view, or orthographic size
    };
    const Case cases[] = {
        // t = 0: the reference view's horizontal extent on every screen.
        {false, 0, 720.0f / 1280.0f, 60},
        {false, 0, k34, 46.83f},
        {false, 0, k9x19, 70.26f},
        {true, 0, k34, 7.5f},
        {true, 0, k9x19, 12.1875f},
        // t = 1: the authored values on every screen.
        {false, 1, k34, 60},
        {false, 1, k9x19, 60},
        {false, 1, 16.0f / 9.0f, 60},
        {true, 1, k34, 10},
        {true, 1, k9x19, 10},
        // In between blends; outside [0, 1] counts as the nearer end.
        {false, 0.5f, k34, (46.83f + 60) / 2},
        {true, 0.5f, k34, 8.75f},
        {false, -1, k34, 46.83f},
        {false, 2, k34, 60},
        {true, -1, k34, 7.5f},
        {true, 2, k9x19, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.orthographic ? "orthographic" : "perspective") +
                     " t=" + std::to_string(c.widthOrHeight) + " aspect=" + std::to_string(c.aspect));
        CameraConstantSimple* keep = MakeCamera(c.orthographic, c.widthOrHeight);
        Frames(1);
        camera->SetAspect(c.aspect);
        Frames(1);
        EXPECT_NEAR(Lens(), c.lens, 0.01f);
        DestroyNow(&keep->sceneObject());
    }
}

TEST_F(CameraConstantSimpleTest, TheFirstFrameTakesTheReferenceAndItNeverDrifts) {
    CameraConstantSimple* keep = MakeCamera(false, 0);
    EXPECT_EQ(keep->horizontalFov, 120) << "before the first frame";
    Frames(1);
    EXPECT_NEAR(keep->horizontalFov, 35.98f, 0.01f);
    EXPECT_FLOAT_EQ(keep->initialFov, 60);
    EXPECT_FLOAT_EQ(keep->initialSize, 10);
    EXPECT_FLOAT_EQ(keep->targetAspect, 0.5625f);

    // Screens change back and forth; every frame starts again from the first frame's values.
    for (float a : {k34, k9x19, 2.0f, k34}) {
        camera->SetAspect(a);
        Frames(3);
    }
    EXPECT_NEAR(camera->fieldOfView(), 46.83f, 0.01f);
}

// A minimised or zero-sized window gives no usable aspect: the lens stays as it was rather than
// becoming a singular projection, and the next sound aspect recomputes it.
TEST_F(CameraConstantSimpleTest, AnAspectThatIsNotAPositiveNumberIsSkipped) {
    const float bad[] = {0, -1, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        CameraConstantSimple* keep = MakeCamera(orthographic, 0);
        camera->SetAspect(k34);
        Frames(1);
        const float good = Lens();
        for (float a : bad) {
            keep->Fit(a);
            EXPECT_EQ(Lens(), good) << "aspect " << a;
        }
        keep->Fit(k9x19);
        EXPECT_NEAR(Lens(), orthographic ? 12.1875f : 70.26f, 0.01f);
        DestroyNow(&keep->sceneObject());
    }
}

}  // namespace
