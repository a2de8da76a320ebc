#pragma once
#include <string>

#include "AI/Agents/GeneralAISettings.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/UiText.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Support/TarnFixture.h"

namespace AITests {

// A scene with its game state machine and the agents' settings made in code (construction
// defaults), so each test turns on only what it looks at.
class AgentTest : public TarnTests::TarnTest {
protected:
    AgentTest() { Populate(); }

    // A new application for the next case of a table, set up as above.
    void Fresh() {
        app.reset();
        app = std::make_unique<Engine::Application>();
        core = &Engine::Assets::Add<Tarn::Utils::CoreSettings>("CoreSettings");
        Populate();
    }
    void Populate() {
        settings = &Engine::Assets::Add<AI::GeneralAISettings>("GeneralAISettings");
        machine = Make("Machine").Add<Tarn::Core::GameStateMachine>();
    }

    // An inactive object standing in for the debug canvas template; with a text in a child
    // unless told otherwise.
    Engine::SceneObject& LabelTemplate(bool withText = true) {
        Engine::SceneObject& root = Make("LabelCanvas", nullptr, false);
        Engine::SceneObject& child = Make("Text", &root.transform());
        if (withText) child.Add<Engine::UiText>();
        return root;
    }

    Engine::SceneObject& At(const std::string& name, Engine::Vec3 position) {
        Engine::SceneObject& o = Make(name);
        o.transform().SetPosition(position);
        return o;
    }

    AI::GeneralAISettings* settings = nullptr;
    Tarn::Core::GameStateMachine* machine = nullptr;
};

}  // namespace AITests
