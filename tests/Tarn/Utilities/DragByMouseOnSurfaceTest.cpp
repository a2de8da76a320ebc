#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/Input/InputScript.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/PointerEvent.h"
#include "Tarn/Core/MainCameraMark.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/Utilities/DragByMouseOnSurface.h"

using namespace Engine;
using Tarn::DragByMouseOnSurface;

namespace {

constexpr int kSurfaceLayer = 8;

// What the authored pointer press on a draggable piece does.
class PressStartsDrag : public Component {
public:
    void OnPointerDown(const PointerEvent&) override { sceneObject().Get<DragByMouseOnSurface>()->OnClickDown(); }
};

void ExpectAt(const Transform& t, Vec3 expected, const char* what) {
    Vec3 p = t.position();
    EXPECT_NEAR(p.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(p.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(p.z, expected.z, 1e-3f) << what;
}

// A camera at (0, 0, -10) looking along +z at a 10 x 10 surface whose front face is the plane
// z = 4.5, and a piece with a rigid body at the origin, between the two.
class DragTest : public TarnTests::TarnTest {
protected:
    DragTest() {
        auto& cameraObject = Make("MainCamera");
        camera = cameraObject.Add<Camera>();
        camera->SetMain(true);
        cameraObject.transform().SetPosition({0, 0, -10});

        auto& surface = Make("Table");
        surface.SetLayer(kSurfaceLayer);
        surface.transform().SetPosition({0, 0, 5});
        surface.Add<Collider>()->MakeBox({10, 10, 1});

        piece = &Make("Piece");
        piece->Add<Collider>()->MakeBox({1, 1, 1});
        body = piece->Add<RigidBody>();
        body->SetUseGravity(false);
        piece->transform().SetEulerAngles({0, 30, 0});
        piece->Add<PressStartsDrag>();
        drag = piece->Add<DragByMouseOnSurface>();
        drag->_surface = LayerMask::Layer(kSurfaceLayer);
        drag->_offset = {0, 0, -1};
        drag->_originalRotation = {0, 90, 0};
    }

    void MarkMainCamera() { camera->sceneObject().Add<Tarn::Utilities::MainCameraMark>(); }
    // The screen point whose ray meets the surface's face at (x, y).
    Vec2 Over(float x, float y) const { return camera->WorldToScreen({x, y, 4.5f}).XY(); }
    Vec2 OnPiece() const { return camera->WorldToScreen(piece->transform().position()).XY(); }
    bool HasOriginalRotation() const {
        return std::abs(Quat::Dot(piece->transform().rotation(), Quat::FromEuler({0, 90, 0}))) > 0.9999f;
    }

    Camera* camera = nullptr;
    SceneObject* piece = nullptr;
    RigidBody* body = nullptr;
    DragByMouseOnSurface* drag = nullptr;
};

TEST_F(DragTest, PieceFollowsTheSurfaceHitUntilTheRelease) {
    MarkMainCamera();
    body->SetConstraints(BodyLock::PositionY);
    Frames(1);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(drag->_rb.Get(), body);

    InputScript& s = InputScript::Get();
    s.Press(OnPiece()).Wait();
    Frames(1);
    ASSERT_TRUE(drag->IsDragging());
    EXPECT_TRUE(HasOriginalRotation());
    EXPECT_EQ(body->constraints(), BodyLock::PositionY | BodyLock::Rotation);
    // Already in the press frame the piece jumps onto the surface behind it.
    ExpectAt(piece->transform(), {0, 0, 3.5f}, "press");

    s.MoveTo(Over(2, 1)).Wait();
    Frames(1);
    ExpectAt(piece->transform(), {2, 1, 3.5f}, "moved");
    s.MoveTo(Over(-3, 4)).Wait();
    Frames(1);
    ExpectAt(piece->transform(), {-3, 4, 3.5f}, "moved again");
    EXPECT_EQ(body->constraints(), BodyLock::PositionY | BodyLock::Rotation);

    // Off the surface the piece waits at its last hit, and stays there after the release.
    s.MoveTo(Over(30, 0)).Wait().Release(Over(30, 0)).Wait();
    Frames(1);
    ExpectAt(piece->transform(), {-3, 4, 3.5f}, "off the surface");
    EXPECT_TRUE(drag->IsDragging());
    Frames(1);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(body->constraints(), BodyLock::None);
    Frames(3);
    ExpectAt(piece->transform(), {-3, 4, 3.5f}, "released");
    // Not held: the pointer moving over the surface no longer moves the piece.
    s.MoveTo(Over(1, 1)).Wait();
    Frames(1);
    ExpectAt(piece->transform(), {-3, 4, 3.5f}, "after the drag");
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(DragTest, ReleaseEndsTheDragEvenWhenDraggingWasSwitchedOff) {
    MarkMainCamera();
    Frames(1);
    InputScript& s = InputScript::Get();
    s.Press(OnPiece()).Wait().MoveTo(Over(2, 2)).Wait();
    Frames(2);
    ExpectAt(piece->transform(), {2, 2, 3.5f}, "dragged");

    drag->canDrag = false;
    s.MoveTo(Over(-2, -2)).Wait();
    Frames(1);
    ExpectAt(piece->transform(), {2, 2, 3.5f}, "switched off");
    EXPECT_TRUE(drag->IsDragging());
    EXPECT_EQ(body->constraints(), BodyLock::Rotation);
    s.Release().Wait();
    Frames(1);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(body->constraints(), BodyLock::None);

    // Switched off, a press starts nothing.
    piece->transform().SetEulerAngles({0, 10, 0});
    s.Press(OnPiece()).Wait().MoveTo(Over(0, 0)).Wait().Release().Wait();
    Frames(3);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_FALSE(HasOriginalRotation());
    ExpectAt(piece->transform(), {2, 2, 3.5f}, "refused");

    // A direct call while the button is up is undone by the next frame.
    drag->canDrag = true;
    drag->OnClickDown();
    EXPECT_TRUE(drag->IsDragging());
    Frames(1);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(body->constraints(), BodyLock::None);
}

TEST_F(DragTest, WithoutAMainCameraThePieceStaysAndEachDragComplainsOnce) {
    // The engine's camera still delivers the press; the framework's main camera is missing.
    Frames(1);
    const Vec3 start = piece->transform().position();
    InputScript& s = InputScript::Get();
    for (int drags = 1; drags <= 2; ++drags) {
        s.Press(OnPiece()).Wait().MoveTo(Over(2, 2)).Wait().MoveTo(Over(3, 1)).Wait().Release().Wait();
        Frames(4);
        EXPECT_EQ(log.Count(LogLevel::Error, "no main camera"), drags);
        ExpectAt(piece->transform(), start, "no camera");
    }
    EXPECT_FALSE(drag->IsDragging());
}

TEST_F(DragTest, WorksWithoutARigidBody) {
    MarkMainCamera();
    DestroyNow(body);
    body = nullptr;
    Frames(1);
    EXPECT_EQ(drag->_rb, nullptr);
    InputScript& s = InputScript::Get();
    s.Press(OnPiece()).Wait().MoveTo(Over(-1, 2)).Wait().Release().Wait();
    Frames(3);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_TRUE(HasOriginalRotation());
    ExpectAt(piece->transform(), {-1, 2, 3.5f}, "no body");
}

}  // namespace
