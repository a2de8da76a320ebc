#pragma once

namespace Engine {
class Camera;
}
namespace Tarn {
class PoolHub;
class Player;
class FlyingUISpawner;
class RoutineResolver;
}  // namespace Tarn
namespace Tarn::Core {
class GameStateMachine;
class SceneLoader;
}  // namespace Tarn::Core
namespace Tarn::Gameplay {
class GameplaySettings;
class Level;
}  // namespace Tarn::Gameplay
namespace Tarn::Databases {
class GameProgressionDatabase;
}
namespace Tarn::Utils {
class CoreSettings;
}

namespace Tarn::Utilities {

class HapticSettings;

// The one way to the per-scene services and the settings assets. A service is searched in the
// active scene on first use and remembered until it is destroyed (typically by the next scene
// load); a failed search is repeated on the next access. The state machine, the scene loader
// and the routine resolver are created when missing (unless the core settings forbid it).
class CommonGameplayFacade {
public:
    static Tarn::PoolHub* _poolHub();
    static Tarn::Player* _player();
    // The camera on the object of the first active MainCameraMark; null without one.
    static Engine::Camera* _mainCamera();
    static Tarn::Gameplay::Level* _level();
    static Tarn::FlyingUISpawner* _flyingSpawner();
    static Tarn::Gameplay::GameplaySettings* _gameData();
    static Tarn::Utils::CoreSettings* _coreData();
    static HapticSettings* _hapticData();
    static Tarn::Core::SceneLoader* _sceneLoader();
    static Tarn::Databases::GameProgressionDatabase* _db();
    static Tarn::Core::GameStateMachine* _stateMachine();
    static Tarn::RoutineResolver* _routineResolver();
};

}  // namespace Tarn::Utilities
