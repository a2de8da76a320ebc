#pragma once
#include <cstdint>

#include "Tarn/Core/GameStateMachineUser.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// Deactivates its own object at once when the chosen state comes; GameFinish means either
// outcome.
class SwitchOff : public Tarn::Core::GameStateMachineUser {
public:
    enum class GameState : int32_t { Running = 0, Win = 1, Lose = 2, GameFinish = 3 };

    static void Reflect(Engine::TypeBuilder<SwitchOff>& t);

    GameState _on = GameState::Running;

protected:
    void OnGameRun() override { OffIf(GameState::Running); }
    void OnGameWin() override { OffIf(GameState::Win); }
    void OnGameLose() override { OffIf(GameState::Lose); }
    void OnGameFinish() override { OffIf(GameState::GameFinish); }

private:
    void OffIf(GameState state);
};

}  // namespace Tarn
