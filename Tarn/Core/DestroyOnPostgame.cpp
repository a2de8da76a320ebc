/*
 * Sends both outcomes of a level, win and loss, through one helper that schedules the destruction
 * of the object.
 */
#include "Tarn/Core/DestroyOnPostgame.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"

namespace Tarn {

void DestroyOnPostgame::Reflect(Engine::TypeBuilder<DestroyOnPostgame>& t) {
    t.Field("_delay", &DestroyOnPostgame::_delay, "seconds of game time after a win or a loss before the object is destroyed (0: at once)");
}

// The delay is read when the level ends, so changing it afterwards does not affect a destruction
// already requested.
void DestroyOnPostgame::DestroySelf() { Engine::Destroy(&sceneObject(), _delay); }

}  // namespace Tarn

ENGINE_REGISTER(Tarn::DestroyOnPostgame, Tarn::Core::GameStateMachineUser)
