#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/GlRenderer.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/MeshView.h"
#include "Engine/Rendering/RenderSystem.h"
#include "Engine/Rendering/Window.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Support/EngineFixture.h"

namespace TestSupport {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    int operator[](int i) const { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
    friend std::ostream& operator<<(std::ostream& os, const Pixel& p) {
        return os << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
    }
};

// A hidden (offscreen without a display) window with the OpenGL backend installed. Skips the
// test when this machine cannot make an OpenGL 3.3 context at all.
class GlTest : public EngineTest {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override {
        Engine::WindowOptions options;
        options.title = "render test";
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.resizable = false;
        options.vsync = false;
        std::string error;
        window = Engine::Window::Open(options, &error);
        if (!window) GTEST_SKIP() << "No OpenGL 3.3 context on this machine: " << error;
        Engine::Screen::SetSize(kWidth, kHeight);
        auto r = std::make_unique<Engine::GlRenderer>();
        renderer = r.get();
        Engine::RenderSystem::Get().UseBackend(std::move(r));
    }
    void TearDown() override {
        if (!window) return;
        window->MakeCurrent();
        Engine::RenderSystem::Get().UseBackend(nullptr);
    }

    // Draws one frame and reads it back (rows top to bottom).
    void Draw(int frames = 1) {
        Frames(frames);
        ASSERT_TRUE(window->ReadPixels(pixels, width, height));
    }
    // x from the left, y from the top.
    Pixel At(int x, int y) const {
        size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    Pixel Centre() const { return At(width / 2, height / 2); }

    // A camera at (0, 0, -5) looking along +Z at the origin, clearing to `background`.
    Engine::Camera& MainCamera(Engine::Color background = {0, 0, 1, 1}) {
        auto& o = Make("Camera");
        o.transform().SetPosition({0, 0, -5});
        auto* c = o.Add<Engine::Camera>();
        c->SetMain(true);
        c->SetClear(Engine::CameraClear::SolidColor);
        c->SetBackgroundColor(background);
        return *c;
    }
    // A directional light shining along +Z, onto the faces the camera sees.
    Engine::Light& FrontLight() {
        auto& o = Make("Light");
        auto* l = o.Add<Engine::Light>();
        o.transform().SetForward({0, 0, 1});
        return *l;
    }
    Engine::MeshView& Cube(Engine::Color color, Engine::Vec3 at = {}, Engine::PrimitiveShape shape = Engine::PrimitiveShape::Cube) {
        auto& o = Make("Cube");
        o.transform().SetPosition(at);
        auto* v = o.Add<Engine::MeshView>();
        v->mesh = shape;
        v->material().color = color;
        return *v;
    }
    // An overlay canvas whose units are screen pixels.
    Engine::Canvas& PixelCanvas() {
        auto& o = Make("Canvas");
        auto* c = o.Add<Engine::Canvas>();
        c->SetScaleMode(Engine::CanvasScaleMode::ConstantPixelSize);
        c->SetScaleFactor(1);
        return *c;
    }
    // An image whose upper-left corner sits `corner` pixels from the screen's upper-left corner.
    Engine::UiImage& Panel(Engine::Canvas& canvas, Engine::Vec2 corner, Engine::Vec2 size, Engine::Color color) {
        auto& o = Make("Panel", &canvas.transform());
        auto* r = o.Add<Engine::UiRect>();
        r->SetAnchors({0, 1}, {0, 1});
        r->SetPivot({0, 1});
        r->SetSizeDelta(size);
        r->SetAnchoredPosition({corner.x, -corner.y});
        auto* img = o.Add<Engine::UiImage>();
        img->SetColor(color);
        return *img;
    }

    std::unique_ptr<Engine::Window> window;
    Engine::GlRenderer* renderer = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

inline bool Near(Pixel p, Pixel want, int tolerance = 6) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - want[i]) > tolerance) return false;
    return true;
}

}  // namespace TestSupport
