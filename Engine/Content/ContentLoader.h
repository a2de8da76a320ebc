#pragma once
#include <memory>
#include <string>

#include "Engine/Core/Asset.h"
#include "Engine/Core/TypeInfo.h"

namespace Engine {

// Reads authored JSON content through the reflection registry.
class ContentLoader {
public:
    // content/Resources/<name>.json as an asset; null when the file does not exist. Broken files
    // raise ContentError naming the file, the JSON path and the problem.
    static std::unique_ptr<Asset> LoadAssetFile(const std::string& name, const TypeInfo* expected);
};

}  // namespace Engine
