#pragma once
#include <string>

#include "Engine/Input/InputScript.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Tarn/Support/TarnFixture.h"

namespace TarnTests {

// Stores in a temporary folder and an overlay canvas on the default 720 x 1280 screen, whose
// canvas units are screen pixels.
class UiKitTest : public TarnStorageTest {
protected:
    UiKitTest() { canvas = Make("Canvas").Add<Engine::Canvas>(); }
    ~UiKitTest() override { Engine::Screen::ResetSafeArea(); }

    // An element of `size` with its lower-left corner at `corner` (canvas units).
    Engine::UiRect& Element(const std::string& name, Engine::Vec2 corner, Engine::Vec2 size,
                            Engine::Transform* parent = nullptr, bool active = true) {
        auto& o = Make(name, parent ? parent : &canvas->transform(), active);
        auto* r = o.Add<Engine::UiRect>();
        r->SetAnchors({0, 0}, {0, 0});
        r->SetPivot({0, 0});
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(corner);
        return *r;
    }
    Engine::UiImage& Image(const std::string& name, Engine::Vec2 corner, Engine::Vec2 size,
                           Engine::Transform* parent = nullptr, bool active = true) {
        return *Element(name, corner, size, parent, active).sceneObject().Add<Engine::UiImage>();
    }
    // A component of type T on an image at (100, 100) of size 200 x 200 (unless told otherwise).
    template <class T>
    T& OnImage(const std::string& name = "Button", Engine::Vec2 corner = {100, 100},
               Engine::Vec2 size = {200, 200}) {
        return *Image(name, corner, size).sceneObject().template Add<T>();
    }

    Engine::InputScript& script() { return Engine::InputScript::Get(); }

    static constexpr Engine::Vec2 kInside{200, 200};
    static constexpr Engine::Vec2 kOutside{600, 900};

    Engine::Canvas* canvas = nullptr;
};

}  // namespace TarnTests
