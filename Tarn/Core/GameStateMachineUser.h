#pragma once
#include <functional>

#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/SmartScript.h"

namespace Tarn::Core {

// Base of components that follow the level's states: every enable binds the nine callbacks to
// the scene's state machine (ten subscriptions, see OnEnabled), with this component's scene
// object as owner. Subclasses override the callbacks they need; one that overrides the enable
// or disable hook calls the base first.
class GameStateMachineUser : public Tarn::Utilities::SmartScript {
public:
    void OnEnabled() override;
    void OnDisabled() override;

protected:
    virtual void OnCustomStateA() {}
    virtual void OnCustomStateB() {}
    virtual void OnCustomStateC() {}
    virtual void OnGameRun() {}
    virtual void OnGamePause() {}
    virtual void OnGameWin() {}
    virtual void OnGameLose() {}
    // The scene is being left.
    virtual void OnPostgame() {}
    // Won or lost; runs after this component's own OnGameWin or OnGameLose.
    virtual void OnGameFinish() {}

    // Subscribes to the facade's state machine, owned by this component's scene object; the
    // callback is never called once this component is gone.
    template <class... Ts>
    void On(const std::function<void()>& a);
};

template <class... Ts>
void GameStateMachineUser::On(const std::function<void()>& a) {
    static_assert(sizeof...(Ts) == 1 || sizeof...(Ts) == 2);
    if (GameStateMachine* machine = Tarn::Utilities::CommonGameplayFacade::_stateMachine())
        machine->On<Ts...>(a, &sceneObject(), this);
}

}  // namespace Tarn::Core
