#include "Engine/Content/ContentLoader.h"

#include <filesystem>

#include "Engine/Content/Assets.h"
#include "Engine/Core/Error.h"

namespace Engine {

std::unique_ptr<Asset> ContentLoader::LoadAssetFile(const std::string& name, const TypeInfo* expected) {
    (void)expected;
    std::filesystem::path file = std::filesystem::path(Assets::ContentFolder()) / "Resources" / (name + ".json");
    if (!std::filesystem::exists(file)) return nullptr;
    throw ContentError(file.string() + ": reading asset files is being built (the content loader lands next).");
}

}  // namespace Engine
