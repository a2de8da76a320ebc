#pragma once
#include <cmath>
#include <string>

#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Tarn/Support/TarnFixture.h"

namespace AnimationTests {

// Frames of 1/16 s, which add up exactly, so waits end on predictable frames.
class AnimationTest : public TarnTests::TarnTest {
protected:
    static constexpr double kStep = 1.0 / 16;

    void Run(double seconds) { Frames(int(std::lround(seconds / kStep)), kStep); }
    // Runs until the game clock reads `seconds`.
    void RunTo(double seconds) { Run(seconds - double(Engine::Time::NowPrecise())); }

    // A component on an inactive object, so that its fields are set before its first enable.
    template <class A, class Setup>
    A& Animation(const std::string& name, Setup setup, bool activate = true) {
        Engine::SceneObject& o = Make(name, nullptr, false);
        A* a = o.Add<A>();
        setup(*a);
        if (activate) o.SetActive(true);
        return *a;
    }
};

}  // namespace AnimationTests
