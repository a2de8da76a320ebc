#pragma once

namespace Engine {
class SceneObject;
}

namespace Tarn::Utilities {

// Removes an object the way its kind dies. An object without health is destroyed after `delay`
// seconds of game time (the engine's delayed destruction); an absent target is nothing to do.
// Objects with health (killed through it after a real-time delay) join when health exists.
class HealthSugar {
public:
    // The killer is not consulted.
    static void Kill(Engine::SceneObject* target, Engine::SceneObject* killer, float delay = 0,
                     bool checkHierarchy = false);
    static void KillSelf(Engine::SceneObject* target, float delay = 0, bool checkHierarchy = false);
};

}  // namespace Tarn::Utilities
