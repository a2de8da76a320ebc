#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Files that content names by a field (a sound clip's "file", an image): they resolve only
// inside the content folder, are opened as regular files (never a FIFO or a device) and are
// size-checked before a byte is read. Failures raise ContentError naming the file and the reason.
namespace ContentFile {

// The path of `name` under the content folder. Refused: an empty name, a NUL, an absolute path,
// a ".." step, and a path whose symbolic links lead out of the content folder.
std::filesystem::path Resolve(std::string_view name);

// Why `path` cannot be read as a content file of at most `maxBytes` bytes, or empty. Looks
// without reading (the content checker's test).
std::string Problem(const std::filesystem::path& path, size_t maxBytes);

// The content checker's test of a field naming a file: adds "<field>: <why>" to `problems` when
// `name` (not empty) does not resolve or its file cannot be read within `maxBytes`.
void Check(std::string_view field, std::string_view name, size_t maxBytes, std::vector<std::string>& problems);

// The whole file, opened without blocking on a FIFO and checked before reading.
std::string Read(const std::filesystem::path& path, size_t maxBytes);

}  // namespace ContentFile

}  // namespace Engine
