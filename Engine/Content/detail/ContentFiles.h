#pragma once
// Internal to Engine/Content: reading content files and the pieces every kind of file shares.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Content/detail/FieldIO.h"
#include "Engine/Core/TypeInfo.h"

namespace Engine::Content {

// The bounds of content input, in one place.
constexpr int kMaxDepth = 64;                 // nesting of objects and template instances
constexpr size_t kMaxFileBytes = 64u << 20;   // any one content file; content files are small
constexpr size_t kMaxMeshBufferBytes = 64u << 20;  // every buffer of a mesh file together
constexpr size_t kMaxMeshVertices = 1u << 20;      // of one mesh file, all its meshes together
constexpr size_t kMaxMeshIndices = 3u << 20;       // of one mesh file, all its meshes together
constexpr size_t kMaxMeshNodes = 4096;             // nodes (and meshes, materials) of one mesh file
constexpr size_t kMaxListElements = 1u << 16;      // of one list field; authored lists are short

// The whole file, read as ContentFile::Read reads one (a regular file, at most kMaxFileBytes);
// a ContentError naming the file when it can't be read.
std::string ReadText(const std::filesystem::path& file);
// A file that a content file names by a URI (a mesh's buffer): a relative path below `folder`
// that stays inside the content folder `root`. Absolute paths, "..", backslashes, empty
// segments and URIs with a scheme are refused with a ContentError naming `file`; percent
// escapes are decoded first, so they hide nothing.
std::filesystem::path ContentRelativeFile(const std::string& uri, const std::filesystem::path& folder,
                                          const std::filesystem::path& root, const std::string& file);
// Whether `path` lies inside the folder `root` (lexically, after normalising both).
bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& root);
// The JSON of a file's text; a ContentError naming the file when it is not JSON.
Json Parse(const std::string& text, const std::string& file);
// The JSON of a scene or template file, parsed once per content world and again only when the
// file's text changed; errors as ReadText and Parse.
std::shared_ptr<const Json> ParsedFile(const std::filesystem::path& file);

// The key naming an object's type in content files.
const std::string& TypeKey();
// The registered type that `j` names under "$type"; fails through `ctx` when missing or unknown.
const TypeInfo& FindType(const Json& j, ReadContext& ctx, const std::string& path);
bool IsAssetType(const TypeInfo& t);

// Names of the JSON files of a folder without the extension; with `nested`, files in subfolders
// too, named by their relative path ("Units/Melee_0").
std::vector<std::string> JsonFilesIn(const std::filesystem::path& dir, bool nested = false);

}  // namespace Engine::Content
