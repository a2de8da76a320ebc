#pragma once
#include <string>

#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Support/EngineFixture.h"

namespace TestSupport {

// A portrait 720 x 1280 screen with an overlay canvas whose reference resolution matches it,
// so canvas units are screen pixels unless a test changes the screen.
class UiTest : public EngineTest {
protected:
    UiTest() {
        auto& o = Make("Canvas");
        canvas = o.Add<Engine::Canvas>();
    }

    // An element of `size` whose lower-left corner sits at `corner` (canvas units from the
    // canvas's lower-left corner).
    Engine::UiRect& Element(const std::string& name, Engine::Vec2 corner, Engine::Vec2 size,
                            Engine::Transform* parent = nullptr) {
        auto& o = Make(name, parent ? parent : &canvas->transform());
        auto* r = o.Add<Engine::UiRect>();
        r->SetAnchors({0, 0}, {0, 0});
        r->SetPivot({0, 0});
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(corner);
        return *r;
    }
    // The same with an image (a ray-cast target).
    Engine::UiImage& Image(const std::string& name, Engine::Vec2 corner, Engine::Vec2 size,
                           Engine::Transform* parent = nullptr) {
        return *Element(name, corner, size, parent).sceneObject().Add<Engine::UiImage>();
    }
    Engine::Camera& MainCamera(Engine::Vec3 position = {0, 0, -10}) {
        auto& o = Make("MainCamera");
        auto* c = o.Add<Engine::Camera>();
        c->SetMain(true);
        o.transform().SetPosition(position);
        return *c;
    }

    Engine::Canvas* canvas = nullptr;
};

inline void ExpectNear(Engine::Vec2 a, Engine::Vec2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

inline void ExpectNear(Engine::Vec3 a, Engine::Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace TestSupport
