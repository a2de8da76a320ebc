#pragma once
#include <cstdint>

#include "Tarn/Core/GameStateMachineUser.h"
#include "Tarn/Databases/TrackableValue.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Gameplay {

// The per-level component: the level's scene number and its reward multiplier.
class Level : public Tarn::Core::GameStateMachineUser {
public:
    static void Reflect(Engine::TypeBuilder<Level>& t);

    // Authored: the number of the level scene.
    int32_t _sceneNumber = -1;

    Tarn::Common::TrackableValue<float> RewardMultiplier{1};

    int32_t SceneNumber() const { return _sceneNumber; }
    // The core settings' reward for the current level times the multiplier.
    float Reward() const;
    int32_t GetNextSceneNumber() const { return SceneNumber() + 1; }
    // The active scene's name ends in "_" and an integer.
    static bool IsValid();
};

}  // namespace Tarn::Gameplay
