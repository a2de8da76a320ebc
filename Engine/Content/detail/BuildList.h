#pragma once
// Internal to Engine/Content: the one reader of build.json, for scene loading and the checker.
#include <filesystem>
#include <string>
#include <vector>

namespace Engine::Content {

// The scene names of a build list: an array of names, or an object whose "scenes" holds one.
// A ContentError names the file and the JSON path. An empty list reads as empty; whoever needs
// scenes says so.
std::vector<std::string> ReadBuildList(const std::filesystem::path& file);

}  // namespace Engine::Content
