#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Engine.h"

namespace TestSupport {

// A fresh application and a log capture per test; frames are driven by hand.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : app(std::make_unique<Engine::Application>()) {}
    ~EngineTest() override { app.reset(); }

    Engine::Scene& scene() { return app->ActiveScene(); }
    Engine::SceneObject& Make(const std::string& name, Engine::Transform* parent = nullptr, bool active = true) {
        return scene().Create(name, parent, active);
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) app->Tick(dt);
    }

    Engine::LogCapture log;
    std::unique_ptr<Engine::Application> app;
};

}  // namespace TestSupport
