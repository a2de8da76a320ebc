#pragma once
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Engine/Core/Task.h"
#include "Tarn/Core/GameStateMachineUser.h"

namespace Engine {
template <class T>
class TypeBuilder;
class AnimationClip;
class ClipPlayer;
}  // namespace Engine

namespace Tarn {

// Cross-fades the clip player on its object to a clip of the state's list (and of `_onStart` on
// the first frame): each play waits `_delay` seconds of game time, then fades over `_blend` to a
// clip drawn with equal chance among the list's non-empty entries. A play is a task of its own,
// so it goes on while this component is disabled; it ends quietly when the component or the
// clip player is gone by then.
class PlayAnimationClipOnGameState : public Tarn::Core::GameStateMachineUser {
public:
    using ClipList = std::vector<Engine::Ptr<Engine::AnimationClip>>;

    static void Reflect(Engine::TypeBuilder<PlayAnimationClipOnGameState>& t);

    float _delay = 0;
    float _blend = 0.3f;
    ClipList _onStart;
    ClipList _onRunning;
    ClipList _onWin;
    ClipList _onLose;
    ClipList _onGameFinish;
    // Found on the same object on creation; may stay empty.
    Engine::Ptr<Engine::ClipPlayer> _clipPlayer;

    void OnCreated() override;
    void OnFirstFrame() override;

protected:
    void OnGameRun() override { PlayFrom(&PlayAnimationClipOnGameState::_onRunning); }
    void OnGameWin() override { PlayFrom(&PlayAnimationClipOnGameState::_onWin); }
    void OnGameLose() override { PlayFrom(&PlayAnimationClipOnGameState::_onLose); }
    void OnGameFinish() override { PlayFrom(&PlayAnimationClipOnGameState::_onGameFinish); }

private:
    // The list is read again after the wait, through the checked handle.
    Engine::Task PlayFrom(ClipList PlayAnimationClipOnGameState::*list);
};

}  // namespace Tarn
