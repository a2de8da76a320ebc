#pragma once
#include <cstdint>

#include "Tarn/Core/GameStateMachineUser.h"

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

    int32_t SceneNumber() const { return _sceneNumber; }
};

}  // namespace Tarn::Gameplay
