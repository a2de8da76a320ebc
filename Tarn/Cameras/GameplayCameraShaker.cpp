/*
 * Links the win and lose states of the game state machine to the base class's Shake. The profiles
 * are read when a state fires, so they can be swapped after the subscription. An enable that finds
 * no machine subscribes to nothing, and only a later enable looks again.
 */
#include "Tarn/Cameras/GameplayCameraShaker.h"

#include "Engine/Core/Register.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/LazySugar.h"

namespace Tarn::Cameras {

void GameplayCameraShaker::Reflect(Engine::TypeBuilder<GameplayCameraShaker>& t) {
    t.Field("_winShake", &GameplayCameraShaker::_winShake, "shake played when the level is won (empty: none)").Field("_loseShake", &GameplayCameraShaker::_loseShake, "shake played when the level is lost (empty: none)");
}

void GameplayCameraShaker::OnEnabled() {
    CameraShaker::OnEnabled();
    _gsm = Tarn::Utilities::LazySugar::FindLazy<Tarn::Core::GameStateMachine>();
    Tarn::Core::GameStateMachine* machine = _gsm.Get();
    if (!machine) return;
    machine->On<Tarn::Core::WinState>([this] { Shake(_winShake.Get()); }, nullptr, this);
    machine->On<Tarn::Core::LoseState>([this] { Shake(_loseShake.Get()); }, nullptr, this);
}

}  // namespace Tarn::Cameras

ENGINE_REGISTER(Tarn::Cameras::GameplayCameraShaker, Tarn::Cameras::CameraShaker)
