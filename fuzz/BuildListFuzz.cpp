// Feeds arbitrary bytes to the game as its build list (content/build.json): the reader must
// return scene names or raise a ContentError, and the game's scene list must then hold exactly
// those names (a refused list leaves it empty), never a crash, hang or leak.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Content/detail/BuildList.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Error.h"
#include "Engine/Log/Log.h"

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarn-build-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) __builtin_trap();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<Engine::Application> app = [] {
        Engine::Log::SetEnabled(false);
        Engine::Assets::SetContentFolder(Folder().string());
        return std::make_unique<Engine::Application>();
    }();
    (void)app;
    const std::filesystem::path file = Folder() / "build.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::vector<std::string> names;
    bool read = true;
    try {
        names = Engine::Content::ReadBuildList(file);
    } catch (const Engine::ContentError&) {
        read = false;
    }
    Engine::Scenes::ReloadBuildList();
    if (!read && Engine::Scenes::BuildCount() != 0) __builtin_trap();
    if (read && Engine::Scenes::BuildList() != names) __builtin_trap();
    return 0;
}
