#pragma once
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Task.h"

namespace Tarn::Core {

// The one service that replaces the scene, at most once per scene. In a level scene it first
// pushes SceneLoading (every OnPostgame runs), waits the core settings' nextLevelLoadDelay in
// game time and kills every tween; elsewhere it loads at once.
class SceneLoader : public Engine::Component {
public:
    static std::string CurrentSceneName();
    // The scenes of the build list but the first (the boot scene).
    static int CountOfLevelsInGame();

    void ReloadCurrentScene();
    // Levels run from 1 to CountOfLevelsInGame; other numbers are logged and replaced by 1. A
    // level's scene is the one of the build list (past the boot scene) whose name ends in "_"
    // and the number, else the build entry at that index.
    void LoadLevel(int levelNumber);
    // Fire and forget; later requests of the same scene are dropped.
    Engine::Task LoadScene(std::string sceneName);

    bool IsSceneLoading() const { return _isSceneLoading; }

private:
    static std::string SceneOfLevel(int levelNumber);

    bool _isSceneLoading = false;
};

}  // namespace Tarn::Core
