/*
 * Resolves a level number to a scene name and replaces the active scene with it. Reloads and level
 * loads both end in LoadScene, a coroutine that marks the loader busy before it can suspend, so a
 * request arriving during the wait returns at once.
 */
#include "Tarn/Core/SceneLoader.h"

#include <memory>

#include "Engine/Content/Scenes.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Wait.h"
#include "Engine/Log/Log.h"
#include "Engine/Tweening/Tweening.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/CoreSettings.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/Level.h"

namespace Tarn::Core {

using Tarn::Utilities::CommonGameplayFacade;

std::string SceneLoader::CurrentSceneName() { return Engine::Scenes::Active().name(); }

// The boot scene at index 0 is not a level, so a build list of 6 scenes gives 5 levels, numbered 1
// to 5.
int SceneLoader::CountOfLevelsInGame() { return Engine::Scenes::BuildCount() - 1; }

void SceneLoader::ReloadCurrentScene() { LoadScene(CurrentSceneName()); }

void SceneLoader::LoadLevel(int levelNumber) {
    if (levelNumber <= 0) {
        Engine::Log::Error("You tried to load level with number less than 1! I wll load level 1");
        levelNumber = 1;
    }
    if (CountOfLevelsInGame() < levelNumber) {
        Engine::Log::Error("You tried to load level more than count of levels in game! I will load 1 level");
        levelNumber = 1;
    }
    LoadScene(SceneOfLevel(levelNumber));
}

std::string SceneLoader::SceneOfLevel(int levelNumber) {
    const auto& build = Engine::Scenes::BuildList();
    std::string suffix = "_";
    suffix += std::to_string(levelNumber);
    // The underscore is part of the suffix, so level 1 looks for "_1" and does not match a name
    // ending in "_11". The first match in build order wins.
    for (size_t i = 1; i < build.size(); ++i) {
        const std::string& name = build[i];
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return name;
    }
    // Scenes::Load reports a number outside the build list.
    return size_t(levelNumber) < build.size() ? build[size_t(levelNumber)] : std::string("Level").append(suffix);
}

Engine::Task SceneLoader::LoadScene(std::string sceneName) {
    if (_isSceneLoading) co_return;
    _isSceneLoading = true;
    // The wait below can outlive this component, so a handle is kept to test before going on.
    Engine::Ptr<SceneLoader> self(this);

    if (CommonGameplayFacade::_level()) {
        if (GameStateMachine* machine = CommonGameplayFacade::_stateMachine())
            machine->Push(std::make_shared<SceneLoading>(), false);
        const Tarn::Utils::CoreSettings* core = CommonGameplayFacade::_coreData();
        const float delay = core ? core->nextLevelLoadDelay : 0;
        if (delay > 0) {
            co_await Engine::Delay(delay);
            // The scene went away some other way meanwhile: there is nothing left to replace.
            if (!self) co_return;
            // Fetched again because the pointer read before the wait may no longer be valid.
            core = CommonGameplayFacade::_coreData();
        }
        // Without settings the tweens are killed too.
        if (!core || core->clearTweensOnSceneExit) Engine::Tweening::KillAll();
    }
    Engine::Scenes::Load(sceneName);
}

}  // namespace Tarn::Core

ENGINE_REGISTER(Tarn::Core::SceneLoader, Engine::Component)
