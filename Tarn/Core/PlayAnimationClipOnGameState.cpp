/*
 * Plays a randomly drawn animation clip in answer to game states and on the first frame. The
 * handlers pass PlayFrom a pointer to one of the clip lists, and PlayFrom waits, checks that
 * everything still exists and starts the cross-fade. Each call runs as its own task, so plays
 * started close together wait side by side.
 */
#include "Tarn/Core/PlayAnimationClipOnGameState.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Tarn/Core/RandomEntry.h"

namespace Tarn {

void PlayAnimationClipOnGameState::Reflect(Engine::TypeBuilder<PlayAnimationClipOnGameState>& t) {
    t.Field("_delay", &PlayAnimationClipOnGameState::_delay, "seconds of game time between the state's arrival and the cross-fade")
        .Field("_blend", &PlayAnimationClipOnGameState::_blend, "seconds of the cross-fade to the drawn clip (0 cuts at once)")
        .Field("_onStart", &PlayAnimationClipOnGameState::_onStart, "clips to draw one from on the first frame (empty: none)")
        .Field("_onRunning", &PlayAnimationClipOnGameState::_onRunning, "clips to draw one from when play starts")
        .Field("_onWin", &PlayAnimationClipOnGameState::_onWin, "clips to draw one from when the level is won")
        .Field("_onLose", &PlayAnimationClipOnGameState::_onLose, "clips to draw one from when the level is lost")
        .Field("_onGameFinish", &PlayAnimationClipOnGameState::_onGameFinish, "clips to draw one from on either outcome, after the win or lose clip");
}

void PlayAnimationClipOnGameState::OnCreated() { _clipPlayer = sceneObject().Get<Engine::ClipPlayer>(); }

void PlayAnimationClipOnGameState::OnFirstFrame() { PlayFrom(&PlayAnimationClipOnGameState::_onStart); }

// Takes a pointer to the member rather than a reference to the list, because a reference would
// dangle if the component were destroyed during the wait.
Engine::Task PlayAnimationClipOnGameState::PlayFrom(ClipList PlayAnimationClipOnGameState::*list) {
    if ((this->*list).empty()) co_return;
    // After the wait, members may be reached only through this handle, since the raw this pointer
    // may no longer be valid. The delay is read before the wait and the blend time after it, so a
    // change to _blend in between still counts.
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
