#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Scene.h"

namespace Engine {

// The build's scene list (content/build.json, first entry is the boot scene) and scene loading.
namespace Scenes {
int BuildCount();
const std::vector<std::string>& BuildList();
// -1 when the scene is not in the build list.
int BuildIndexOf(const std::string& name);
// Replaces the active scene at the end of this frame. A scene outside the build list, or one
// whose file is broken, is refused with a logged error and the current scene stays.
void Load(const std::string& name);
void Load(int buildIndex);
// As Load, but the file is read at once: false, with the reason (the scene, the file, the JSON
// path and the problem) in `error`, when the scene cannot be built; the current scene then stays.
bool LoadChecked(int buildIndex, std::string* error = nullptr);
// Re-reads the build list (after the content folder changed).
void ReloadBuildList();

// Hooks that run once per launch (per Application), after the first loaded scene's
// OnCreated/OnEnabled and before any OnFirstFrame. Register them at static initialisation.
void AddLaunchHook(std::function<void()> hook);
}  // namespace Scenes

}  // namespace Engine
