#pragma once
#include <algorithm>
#include <functional>
#include <string>

#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/NavGeometry.h"
#include "Engine/Navigation/NavSurface.h"
#include "Engine/Navigation/Navigation.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Support/EngineFixture.h"

namespace NavTests {

// A flat island of `size` x `size` at y = 0 centred on the origin, frames of 1/60 s.
class NavTest : public TestSupport::EngineTest {
protected:
    static constexpr double kDt = 1.0 / 60;

    Engine::NavSurface& Surface(const std::string& name = "Island") {
        auto& o = Make(name);
        return *o.Add<Engine::NavSurface>();
    }
    // A ground slab 1 unit thick whose top is at y = 0.
    static void Ground(Engine::NavSurface& s, float size, Engine::Vec3 center = {}) {
        s.extraGeometry().AddBox(center + Engine::Vec3{0, -0.5f, 0}, {size, 1, size});
    }
    Engine::NavSurface& Island(float size = 20) {
        auto& s = Surface();
        Ground(s, size);
        EXPECT_TRUE(s.Build());
        return s;
    }
    Engine::NavAgent& Agent(const std::string& name, Engine::Vec3 pos) {
        auto& o = Make(name);
        o.transform().SetPosition(pos);
        return *o.Add<Engine::NavAgent>();
    }
    // Runs frames until `done` holds (checked after each frame) or `maxFrames` ran; returns the
    // number of frames run, or -1 when it never held.
    int RunUntil(const std::function<bool()>& done, int maxFrames = 900,
                 const std::function<void()>& each = {}) {
        for (int i = 1; i <= maxFrames; ++i) {
            app->Tick(kDt);
            if (each) each();
            if (done()) return i;
        }
        return -1;
    }
    static float Flat(Engine::Vec3 a, Engine::Vec3 b) { return Engine::Vec3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }
    static Engine::Vec3 Pos(const Engine::NavAgent& a) { return a.transform().position(); }
};

}  // namespace NavTests
