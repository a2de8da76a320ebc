#pragma once
#include "Tarn/Core/GameStateMachineUser.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// Moves its object forward at `_speed` units per second of game time while `_canMove` is set;
// the lose state clears it for good.
class PlayerMovement : public Tarn::Core::GameStateMachineUser {
public:
    static void Reflect(Engine::TypeBuilder<PlayerMovement>& t);

    float _speed = 0;
    bool _canMove = true;

    void OnFrame() override;

protected:
    void OnGameLose() override { _canMove = false; }
};

}  // namespace Tarn
