#pragma once
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Tarn/Core/GameStateMachineUser.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Tarn::Animations {
class TarnAnimation;
}

// "_3rd" cannot open a C++ name at global scope; the dotted name keeps it.
namespace Third::Tarn_Scripts::Gameplay {

// Plays the tween animations of the state's list, in list order.
class PlayTarnAnimationOnGameState : public Tarn::Core::GameStateMachineUser {
public:
    using AnimationList = std::vector<Engine::Ptr<Tarn::Animations::TarnAnimation>>;

    static void Reflect(Engine::TypeBuilder<PlayTarnAnimationOnGameState>& t);

    AnimationList _onRunning;
    AnimationList _onWin;
    AnimationList _onLose;
    AnimationList _onGameFinish;

protected:
    void OnGameRun() override { PlayAll(_onRunning); }
    void OnGameWin() override { PlayAll(_onWin); }
    void OnGameLose() override { PlayAll(_onLose); }
    void OnGameFinish() override { PlayAll(_onGameFinish); }

private:
    static void PlayAll(const AnimationList& list);
};

}  // namespace Third::Tarn_Scripts::Gameplay
