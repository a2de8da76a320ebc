/*
 * Connects the game's states to overridable handlers, so a component reacts by overriding a
 * method. Enabling subscribes them all; disabling removes them in optimized mode alone.
 */
#include "Tarn/Core/GameStateMachineUser.h"

#include "Engine/Core/Register.h"
#include "Tarn/Core/CoreSettings.h"

namespace Tarn::Core {

void GameStateMachineUser::OnEnabled() {
    On<RunningState>([this] { OnGameRun(); });
    On<PauseState>([this] { OnGamePause(); });
    On<WinState>([this] { OnGameWin(); });
    On<LoseState>([this] { OnGameLose(); });
    On<SceneLoading>([this] { OnPostgame(); });
    // Comes after the separate win and loss subscriptions, so OnGameFinish follows OnGameWin or
    // OnGameLose.
    On<WinState, LoseState>([this] { OnGameFinish(); });
    On<CustomStateA>([this] { OnCustomStateA(); });
    On<CustomStateB>([this] { OnCustomStateB(); });
    On<CustomStateC>([this] { OnCustomStateC(); });
}

void GameStateMachineUser::OnDisabled() {
    const auto* core = Tarn::Utils::CoreSettings::Instance();
    // Checked before asking the facade for the machine, because that request can create one.
    if (!core || !core->stateMachineOptimizedMode) return;
    if (GameStateMachine* machine = Tarn::Utilities::CommonGameplayFacade::_stateMachine())
        machine->RemoveSubscriber(&sceneObject());
}

}  // namespace Tarn::Core

ENGINE_REGISTER(Tarn::Core::GameStateMachineUser, Tarn::Utilities::SmartScript)
