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
    TarnTest() { core = &Engine::Assets::Add<Tarn::Utils::CoreSettings>("CoreSettings"); }

    // A fresh application with fresh core settings, for the next case of a table.
    void NewApplication() {
        app.reset();
        app = std::make_unique<Engine::Application>();
        core = &Engine::Assets::Add<Tarn::Utils::CoreSettings>("CoreSettings");
    }

    Tarn::Utils::CoreSettings* core = nullptr;
};

// As above, with the stores in a fresh temporary folder.
class TarnStorageTest : public TarnTest {
protected:
    // The application goes first: its teardown may still write to the stores.
    ~TarnStorageTest() override { app.reset(); }

    // A new launch: the application, and with it the storage file, is closed and opened again;
    // the content made in code stays, as files on disk would.
    void Restart() {
        Engine::Assets::KeepForNextApplication();
        app.reset();
        app = std::make_unique<Engine::Application>();
    }

    Engine::TemporaryDataFolder data;
};

}  // namespace TarnTests
