#pragma once
#include "Tarn/Core/GameStateMachineUser.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// Destroys its own object `_delay` seconds of game time after a win or a loss. Leaving the
// scene (SceneLoading) is not one of its moments despite the name.
class DestroyOnPostgame : public Tarn::Core::GameStateMachineUser {
public:
    static void Reflect(Engine::TypeBuilder<DestroyOnPostgame>& t);

    float _delay = 0;

protected:
    void OnGameWin() override { DestroySelf(); }
    void OnGameLose() override { DestroySelf(); }

private:
    void DestroySelf();
};

}  // namespace Tarn
