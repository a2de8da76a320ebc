/*
 * Reacts to the player's first touch by announcing the win to the state machine and then showing
 * an object.
 */
#include "Tarn/Gameplay/Finish.h"

#include <memory>

#include "Engine/Core/Register.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/GameStates.h"
#include "Tarn/Core/LazySugar.h"

namespace Tarn {

void Finish::Reflect(Engine::TypeBuilder<Finish>& t) { t.Field("_activateOnWin", &Finish::_activateOnWin, "object switched on when the player reaches the finish (empty: none)"); }

void Finish::OnInteract(Tarn::Player& /*player*/) {
    // Without a state machine the win state is skipped, but the object below is still switched on.
    if (auto* machine = Tarn::Utilities::LazySugar::FindLazy<Tarn::Core::GameStateMachine>())
        machine->Push(std::make_shared<Tarn::Core::WinState>(), false);
    if (Engine::SceneObject* target = _activateOnWin.Get()) target->SetActive(true);
}

}  // namespace Tarn

// The template instance gets its own registration because Finish names it as its base in the next
// one.
ENGINE_REGISTER(Tarn::OnceObjectInteractor<Tarn::Player>, Tarn::OnceObjectInteractorBase)
ENGINE_REGISTER(Tarn::Finish, Tarn::OnceObjectInteractor<Tarn::Player>)
