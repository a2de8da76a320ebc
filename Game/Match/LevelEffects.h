#pragma once
#include "Engine/Core/Ptr.h"
#include "Tarn/Core/GameStateMachineUser.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

// Switches on the level's win or lose effect when the level ends; either may be left empty.
class LevelEffects : public Tarn::Core::GameStateMachineUser {
public:
    static void Reflect(Engine::TypeBuilder<LevelEffects>& t);

    Engine::Ptr<Engine::SceneObject> _winEffect;
    Engine::Ptr<Engine::SceneObject> _loseEffect;

protected:
    void OnGameWin() override;
    void OnGameLose() override;
};
