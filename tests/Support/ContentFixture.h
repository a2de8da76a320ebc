#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "Engine/Content/Assets.h"
#include "Engine/Content/Scenes.h"
#include "Support/TempDir.h"

namespace TestSupport {

// Adds a content folder of the test's own to an application fixture: Content writes the files
// (paths below the folder, "build.json" among them when scenes are loaded) and makes the folder
// the content folder. The application goes first at the end, then the folder is let go.
template <class Fixture>
class WithContent : public Fixture {
protected:
    ~WithContent() override {
        this->app.reset();
        Engine::Assets::SetContentFolder("");
    }

    void Content(std::initializer_list<std::pair<std::string, std::string>> files) {
        for (const auto& [path, text] : files) dir.Write(path, text);
        Engine::Assets::SetContentFolder(dir.str());
        Engine::Scenes::ReloadBuildList();
    }

    TempDir dir;
};

}  // namespace TestSupport
