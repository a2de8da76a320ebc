#include "Tarn/Core/PausablesHub.h"

#include <algorithm>

#include "Engine/Core/Register.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/LazySugar.h"
#include "Tarn/Core/PausablesMember.h"

namespace Tarn::Core {

void PausablesHub::AddPausable(PausablesMember* member) { _pausables.emplace_back(member); }

void PausablesHub::UpdatePausablesActivityAccordingToState() {
    std::erase_if(_pausables, [](const Engine::Ptr<PausablesMember>& m) { return m == nullptr; });
}

void PausablesHub::OnEnabled() {
    _gameStateMachine = Tarn::Utilities::LazySugar::FindLazy<GameStateMachine>();
    // Subscribed to the base type, which no push ever has: the machine never calls this.
    if (GameStateMachine* machine = _gameStateMachine.Get())
        machine->On<GameState>([this] { UpdatePausablesActivityAccordingToState(); }, &sceneObject(), this);
}

}  // namespace Tarn::Core

ENGINE_REGISTER(Tarn::Core::PausablesHub, Engine::Component)
