/*
 * Starts the tween animations listed for a game state. The state handlers each hand their own list
 * to PlayAll, which forwards it to the shared gameplay helper; no state is kept between calls.
 */
#include "Tarn/Core/PlayTarnAnimationOnGameState.h"

#include "Engine/Core/Register.h"
#include "Tarn/Animations/TarnAnimation.h"
#include "Tarn/Utilities/GameplaySugar.h"

namespace Third::Tarn_Scripts::Gameplay {

void PlayTarnAnimationOnGameState::Reflect(Engine::TypeBuilder<PlayTarnAnimationOnGameState>& t) {
    // The full name is given explicitly because it differs from the C++ namespace, which begins
    // with Third; a rename of the namespace doesn't carry over to this string.
    t.FullName("_3rd.Tarn_Scripts.Gameplay.PlayTarnAnimationOnGameState")
        .Field("_onRunning", &PlayTarnAnimationOnGameState::_onRunning, "animations played, in order, when play starts")
        .Field("_onWin", &PlayTarnAnimationOnGameState::_onWin, "animations played, in order, when the level is won")
        .Field("_onLose", &PlayTarnAnimationOnGameState::_onLose, "animations played, in order, when the level is lost")
        .Field("_onGameFinish", &PlayTarnAnimationOnGameState::_onGameFinish, "animations played, in order, on either outcome");
}

// An empty list is a normal setup for a state that needs no animation, and it ends here without
// reaching the helper.
void PlayTarnAnimationOnGameState::PlayAll(const AnimationList& list) {
    if (!list.empty()) Tarn::Utilities::GameplaySugar::PlayAll(list);
}

}  // namespace Third::Tarn_Scripts::Gameplay

ENGINE_REGISTER(Third::Tarn_Scripts::Gameplay::PlayTarnAnimationOnGameState, Tarn::Core::GameStateMachineUser)
