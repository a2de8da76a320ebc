#pragma once
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Tarn/Core/GameStateMachineUser.h"

namespace Engine {
template <class T>
class TypeBuilder;
class SceneObject;
}  // namespace Engine

namespace Tarn {

// Shows or hides objects when a state comes: each non-empty entry of the state's list is
// switched after `_delay` seconds of real time, or after its Window's open delay when it carries
// one. The switches are delayed calls of the tweening library, so they go on when this component
// is disabled and die with the kill-all on scene exit.
class SetActivityOnGameState : public Tarn::Core::GameStateMachineUser {
public:
    static void Reflect(Engine::TypeBuilder<SetActivityOnGameState>& t);

    bool _toggleToActive = true;
    float _delay = 0;
    std::vector<Engine::Ptr<Engine::SceneObject>> _onRunning;
    std::vector<Engine::Ptr<Engine::SceneObject>> _onWin;
    std::vector<Engine::Ptr<Engine::SceneObject>> _onLose;
    std::vector<Engine::Ptr<Engine::SceneObject>> _onGameFinish;

protected:
    void OnGameRun() override;
    void OnGameWin() override;
    void OnGameLose() override;
    void OnGameFinish() override;

private:
    void Switch(const std::vector<Engine::Ptr<Engine::SceneObject>>& list) const;
};

}  // namespace Tarn
