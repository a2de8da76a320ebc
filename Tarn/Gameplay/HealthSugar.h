#pragma once

namespace Engine {
class SceneObject;
}

namespace Tarn::Utilities {

// Kills an object through its Health, or removes it when it has none.
class HealthSugar {
public:
    // With a Health (on the target, or with checkHierarchy in its subtree, then among its
    // parents): after `delay` real seconds it takes damage enough to die through its own death
    // path. Without one: the target is destroyed after `delay` seconds of game time. A target
    // destroyed before the delay ends is left alone. The killer is not consulted.
    static void Kill(Engine::SceneObject* target, Engine::SceneObject* killer, float delay = 0,
                     bool checkHierarchy = false);
    static void KillSelf(Engine::SceneObject* target, float delay = 0, bool checkHierarchy = false);
};

}  // namespace Tarn::Utilities
