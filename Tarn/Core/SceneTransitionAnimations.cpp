/*
 * Switches on a fade-out object once the state machine announces that the scene is loading.
 * OnFirstFrame subscribes, and OnSceneLoading schedules the switch as a delayed tween call.
 */
#include "Tarn/Core/SceneTransitionAnimations.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tweening/Tweening.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/CoreSettings.h"
#include "Tarn/Core/GameStateMachine.h"

namespace Tarn {

using Tarn::Utilities::CommonGameplayFacade;

void SceneTransitionAnimations::Reflect(Engine::TypeBuilder<SceneTransitionAnimations>& t) {
    t.Field("_fadeOut", &SceneTransitionAnimations::_fadeOut, "object switched on when the scene is left (may be empty)");
}

void SceneTransitionAnimations::OnFirstFrame() {
    // Without a state machine on the first frame there is no subscription and no later attempt, so
    // the fade is never shown.
    if (auto* machine = CommonGameplayFacade::_stateMachine())
        machine->On<Tarn::Core::SceneLoading>([this] { OnSceneLoading(); }, nullptr, this);
}

void SceneTransitionAnimations::OnSceneLoading() {
    Engine::SceneObject* fade = _fadeOut.Get();
    if (!fade) return;
    const auto* core = CommonGameplayFacade::_coreData();
    // Missing core settings give a delay of 0 rather than cancelling the fade.
    const float delay = core ? core->nextLevelLoadDelay : 0;
    // The callback holds a checked handle, because the object may be destroyed before the delay is
    // over and a raw pointer would then dangle.
    Engine::Ptr<Engine::SceneObject> target(fade);
    Engine::Tweening::DelayedCall(delay, [target] {
        if (Engine::SceneObject* o = target.Get()) o->SetActive(true);
    }, true).SetTarget(*fade);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::SceneTransitionAnimations, Tarn::Utilities::SmartScript)
