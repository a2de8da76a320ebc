/*
 * Finds the services of the running scene on demand and remembers them in file-level handles
 * shared by all callers. Each getter goes through Cached, which searches again once the remembered
 * object is gone. They differ in the search: FirstActive looks in the scene, Lazy goes through
 * LazySugar, and the camera is reached through its mark. The settings getters bypass these caches
 * and ask the asset's own Instance().
 */
#include "Tarn/Core/CommonGameplayFacade.h"

#include "Engine/Core/Ptr.h"
#include "Engine/Core/Scene.h"
#include "Engine/Rendering/Camera.h"
#include "Tarn/Core/CoreSettings.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/GameplaySettings.h"
#include "Tarn/Core/HapticSettings.h"
#include "Tarn/Core/LazySugar.h"
#include "Tarn/Core/Level.h"
#include "Tarn/Core/MainCameraMark.h"
#include "Tarn/Core/RoutineResolver.h"
#include "Tarn/Core/SceneLoader.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Gameplay/Player.h"
#include "Tarn/Gameplay/PoolHub.h"
#include "Tarn/UI/FlyingUISpawner.h"

namespace Tarn::Utilities {
namespace {

// The facade's caches. Handles: a service destroyed with its scene reads as absent.
Engine::Ptr<Tarn::PoolHub> poolHubCache;
// A plain pointer here would dangle after a scene change, whereas the handle's Get() returns null
// and triggers a new search.
Engine::Ptr<Tarn::Player> playerCache;
Engine::Ptr<Engine::Camera> cameraCache;
Engine::Ptr<Tarn::Gameplay::Level> levelCache;
Engine::Ptr<Tarn::FlyingUISpawner> flyingSpawnerCache;
Engine::Ptr<Tarn::Core::SceneLoader> sceneLoaderCache;
Engine::Ptr<Tarn::Databases::GameProgressionDatabase> dbCache;
Engine::Ptr<Tarn::Core::GameStateMachine> stateMachineCache;
Engine::Ptr<Tarn::RoutineResolver> routineResolverCache;

// Returns the remembered object while it lives, otherwise runs the search and stores its result. A
// null result is stored too, but it reads as absent, so the next call searches again. A live entry
// wins even if the search would now find a different object.
template <class T, class Search>
T* Cached(Engine::Ptr<T>& cache, Search search) {
    if (T* live = cache.Get()) return live;
    T* found = search();
    cache = found;
    return found;
}

template <class T>
T* FirstActive(Engine::Ptr<T>& cache) {
    return Cached(cache, [] { return Engine::Scene::FindFirst<T>(); });
}

// Unlike FirstActive, this search may create the missing service, so merely calling one of its
// getters can change the scene.
template <class T>
T* Lazy(Engine::Ptr<T>& cache) {
    return Cached(cache, [] { return LazySugar::FindLazy<T>(); });
}

}  // namespace

Tarn::PoolHub* CommonGameplayFacade::_poolHub() { return FirstActive(poolHubCache); }
Tarn::Player* CommonGameplayFacade::_player() { return FirstActive(playerCache); }
Tarn::Gameplay::Level* CommonGameplayFacade::_level() { return FirstActive(levelCache); }
Tarn::FlyingUISpawner* CommonGameplayFacade::_flyingSpawner() { return FirstActive(flyingSpawnerCache); }
Tarn::Databases::GameProgressionDatabase* CommonGameplayFacade::_db() { return FirstActive(dbCache); }

// Null both without a mark and when the marked object has no camera; in either case the next call
// looks again, so a camera added later is picked up.
Engine::Camera* CommonGameplayFacade::_mainCamera() {
    return Cached(cameraCache, []() -> Engine::Camera* {
        auto* mark = Engine::Scene::FindFirst<MainCameraMark>();
        return mark ? mark->sceneObject().Get<Engine::Camera>() : nullptr;
    });
}

Tarn::Gameplay::GameplaySettings* CommonGameplayFacade::_gameData() { return Tarn::Gameplay::GameplaySettings::Instance(); }
Tarn::Utils::CoreSettings* CommonGameplayFacade::_coreData() { return Tarn::Utils::CoreSettings::Instance(); }
HapticSettings* CommonGameplayFacade::_hapticData() { return HapticSettings::Instance(); }

Tarn::Core::SceneLoader* CommonGameplayFacade::_sceneLoader() { return Lazy(sceneLoaderCache); }
Tarn::Core::GameStateMachine* CommonGameplayFacade::_stateMachine() { return Lazy(stateMachineCache); }
Tarn::RoutineResolver* CommonGameplayFacade::_routineResolver() { return Lazy(routineResolverCache); }

}  // namespace Tarn::Utilities
