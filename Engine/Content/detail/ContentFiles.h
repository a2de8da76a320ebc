#pragma once
// Internal to Engine/Content: reading content files and the pieces every kind of file shares.
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Content/detail/FieldIO.h"
#include "Engine/Core/TypeInfo.h"

namespace Engine::Content {

constexpr int kMaxDepth = 64;  // nesting of objects and template instances

// The whole file; a ContentError naming the file when it can't be read or is absurdly large.
std::string ReadText(const std::filesystem::path& file);
// The JSON of a file's text; a ContentError naming the file when it is not JSON.
Json Parse(const std::string& text, const std::string& file);

// The key naming an object's type in content files.
const std::string& TypeKey();
// The registered type that `j` names under "$type"; fails through `ctx` when missing or unknown.
const TypeInfo& FindType(const Json& j, ReadContext& ctx, const std::string& path);
bool IsAssetType(const TypeInfo& t);

// Names of the JSON files of a folder without the extension; with `nested`, files in subfolders
// too, named by their relative path ("Units/Melee_0").
std::vector<std::string> JsonFilesIn(const std::filesystem::path& dir, bool nested = false);

}  // namespace Engine::Content
