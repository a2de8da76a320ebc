// The demo scenes sit outside the build list and outside the checker's own walk of
// content/Scenes: this rule reads each of them, so a broken one shows up in --check-content.
#include <filesystem>

#include "App/Demos/GatherersDemo.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Scene.h"

namespace {

void CheckDemoScenes(std::vector<std::string>& problems) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(Engine::Assets::ContentFolder()) / "Scenes" / "Demos";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        try {
            GatherersDemo::ReadScene(entry.path().stem().string());
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
}

[[maybe_unused]] const bool registered = [] {
    Engine::ContentLoader::RegisterRule("demo scenes", &CheckDemoScenes);
    return true;
}();

}  // namespace
