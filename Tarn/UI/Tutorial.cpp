#include "Tarn/UI/Tutorial.h"

#include <memory>

#include "Engine/Core/Scene.h"
#include "Engine/Core/Register.h"
#include "Engine/Input/Input.h"

namespace Tarn::UI {

void Tutorial::OnFrame() {
    if (_confirmed || !(Engine::Input::AnyKey() || Engine::Input::Held(0))) return;
    // The object goes at the end of the frame; until then nothing may confirm twice.
    _confirmed = true;
    Engine::Destroy(&sceneObject());
    if (auto* machine = Tarn::Utilities::CommonGameplayFacade::_stateMachine())
        machine->Push(std::make_shared<Tarn::Core::RunningState>());
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::Tutorial, Tarn::Core::GameStateMachineUser)
