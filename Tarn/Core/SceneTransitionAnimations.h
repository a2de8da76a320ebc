#pragma once
#include "Engine/Core/Ptr.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn {

// Shows a fade-out object when the scene is being left, after the core settings'
// nextLevelLoadDelay in real time.
class SceneTransitionAnimations : public Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<SceneTransitionAnimations>& t);

    // Authored; may be empty.
    Engine::Ptr<Engine::SceneObject> _fadeOut;

    void OnFirstFrame() override;

private:
    void OnSceneLoading();
};

}  // namespace Tarn
