#pragma once
// Internal to Engine/Content: the one place assets are made from their JSON.
#include <memory>
#include <string>

#include "Engine/Content/detail/FieldIO.h"

namespace Engine {
class Asset;
class TypeInfo;
}  // namespace Engine

namespace Engine::Content {

// The asset `j` describes: "$type" must name an asset type (a kind of `expected` when given).
// The asset gets `name` (unless empty) and its fields; references are queued in `ctx`.
std::unique_ptr<Asset> MakeAsset(const Json& j, ReadContext& ctx, const TypeInfo* expected, const std::string& name);

}  // namespace Engine::Content
