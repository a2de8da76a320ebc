/*
 * Compares each state passed in by the game-state hooks with the chosen one and deactivates the
 * object on an exact match; with GameFinish chosen, OffIf(Win) alone does nothing.
 */
#include "Tarn/Core/SwitchOff.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"

namespace Tarn {

void SwitchOff::Reflect(Engine::TypeBuilder<SwitchOff>& t) {
    Engine::RegisterEnum<GameState>({{"Running", 0}, {"Win", 1}, {"Lose", 2}, {"GameFinish", 3}});
    t.Field("_on", &SwitchOff::_on, "state that deactivates this object; GameFinish means a win or a loss");
}

void SwitchOff::OffIf(GameState state) {
    if (state == _on) sceneObject().SetActive(false);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::SwitchOff, Tarn::Core::GameStateMachineUser)
