#pragma once
#include "Engine/Core/Ptr.h"
#include "Tarn/Core/GameStateMachineUser.h"

namespace Engine {
template <class T>
class TypeBuilder;
class SceneObject;
}  // namespace Engine

namespace Tarn::UI {

// Hides both finish windows when enabled and shows the win or the lose window after the UI
// settings' delay in real seconds (so also while the game is paused by a time scale of 0). It
// binds only these two callbacks, none of the base's; a missing window is skipped, and a shown
// window is never hidden again by this component.
class GameFinishWindowsSwitcher : public Tarn::Core::GameStateMachineUser {
public:
    static void Reflect(Engine::TypeBuilder<GameFinishWindowsSwitcher>& t);

    Engine::Ptr<Engine::SceneObject> _winWindow;
    Engine::Ptr<Engine::SceneObject> _loseWindow;

    void OnEnabled() override;

private:
    // Shows the window after `delay` seconds and plays its jingle (TarnSound) as it opens.
    static void OpenAfter(const Engine::Ptr<Engine::SceneObject>& window, float delay, const char* jingle);
};

}  // namespace Tarn::UI
