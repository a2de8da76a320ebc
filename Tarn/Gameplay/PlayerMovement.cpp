/*
 * Moves the object straight ahead each frame for as long as its flag allows.
 */
#include "Tarn/Gameplay/PlayerMovement.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

namespace Tarn {

void PlayerMovement::Reflect(Engine::TypeBuilder<PlayerMovement>& t) {
    t.Field("_speed", &PlayerMovement::_speed, "metres per second of game time along the object's forward direction").Field("_canMove", &PlayerMovement::_canMove, "moving; a loss clears it for good");
}

void PlayerMovement::OnFrame() {
    if (!_canMove) return;
    Engine::Transform& self = transform();
    // Scaling by the frame time keeps the speed independent of frame rate: 5 m/s over 0.02 s moves
    // it 0.1 m.
    self.SetPosition(self.position() + self.forward() * (_speed * Engine::Time::Delta()));
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::PlayerMovement, Tarn::Core::GameStateMachineUser)
