#pragma once
#include <string>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Support/EngineFixture.h"
#include "Tarn/Core/CoreSettings.h"

namespace TarnTests {

// A fresh application with core settings made in code (construction defaults), so no test
// depends on the authored content unless it says so. Tests change `core` freely.
class TarnTest : public TestSupport::EngineTest {
protected:
    TarnTest() {
        Engine::Assets::UnloadAll();
        core = &Engine::Assets::Add<Tarn::Utils::CoreSettings>("CoreSettings");
    }
    ~TarnTest() override {
        app.reset();
        Engine::Templates::UnloadAll();
        Engine::Assets::UnloadAll();
    }

    Tarn::Utils::CoreSettings* core = nullptr;
};

}  // namespace TarnTests
