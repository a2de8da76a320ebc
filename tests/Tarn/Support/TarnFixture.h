#pragma once
#include <string>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/TemporaryDataFolder.h"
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

// As above, with the stores in a fresh temporary folder.
class TarnStorageTest : public TarnTest {
protected:
    // The application goes first: its teardown may still write to the stores.
    ~TarnStorageTest() override { app.reset(); }

    // A new launch: the application and the storage file are closed and opened again.
    void Restart() {
        app.reset();
        Engine::Storage::Close();
        app = std::make_unique<Engine::Application>();
    }

    Engine::TemporaryDataFolder data;
};

}  // namespace TarnTests
