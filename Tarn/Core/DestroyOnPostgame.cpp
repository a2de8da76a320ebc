#include "Tarn/Core/DestroyOnPostgame.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"

namespace Tarn {

void DestroyOnPostgame::Reflect(Engine::TypeBuilder<DestroyOnPostgame>& t) {
    t.Field("_delay", &DestroyOnPostgame::_delay);
}

// Passes the scene object rather than this component, so everything on the object goes with it
// once the delay has passed.
void DestroyOnPostgame::DestroySelf() { Engine::Destroy(&sceneObject(), _delay); }

}  // namespace Tarn

ENGINE_REGISTER(Tarn::DestroyOnPostgame, Tarn::Core::GameStateMachineUser)
