/*
 * Turns state callbacks into delayed cross-fades. Each callback passes its list to PlayFrom, which
 * waits, then draws a clip and blends to it. Plays are independent, so a later one does not cancel
 * one still waiting.
 */
#include "Tarn/Core/PlayAnimationClipOnGameState.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Tarn/Core/RandomEntry.h"

namespace Tarn {

void PlayAnimationClipOnGameState::Reflect(Engine::TypeBuilder<PlayAnimationClipOnGameState>& t) {
    t.Field("_delay", &PlayAnimationClipOnGameState::_delay)
        .Field("_blend", &PlayAnimationClipOnGameState::_blend)
        .Field("_onStart", &PlayAnimationClipOnGameState::_onStart)
        .Field("_onRunning", &PlayAnimationClipOnGameState::_onRunning)
        .Field("_onWin", &PlayAnimationClipOnGameState::_onWin)
        .Field("_onLose", &PlayAnimationClipOnGameState::_onLose)
        .Field("_onGameFinish", &PlayAnimationClipOnGameState::_onGameFinish);
}

void PlayAnimationClipOnGameState::OnCreated() { _clipPlayer = sceneObject().Get<Engine::ClipPlayer>(); }

void PlayAnimationClipOnGameState::OnFirstFrame() { PlayFrom(&PlayAnimationClipOnGameState::_onStart); }

// The list comes as a pointer to member, so it can be applied to the checked handle after the
// wait, when `this` may be gone. A list that is empty at the call ends the play at once, even if
// it would be filled during the delay.
Engine::Task PlayAnimationClipOnGameState::PlayFrom(ClipList PlayAnimationClipOnGameState::*list) {
    if ((this->*list).empty()) co_return;
    const Engine::Ptr<PlayAnimationClipOnGameState> self(this);
    co_await Engine::Delay(_delay);
    if (!self) co_return;
    Engine::ClipPlayer* player = self->_clipPlayer.Get();
    if (!player) co_return;
    // Never a null clip: that would stop the player.
    if (Engine::AnimationClip* clip = detail::RandomEntry(self.Get()->*list)) player->BlendTo(clip, self->_blend);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::PlayAnimationClipOnGameState, Tarn::Core::GameStateMachineUser)
