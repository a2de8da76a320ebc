/*
 * Shows or hides lists of scene objects when the game state changes. The state handlers differ
 * only in the list they pass on; Switch works out a delay for each object and leaves the timing to
 * the gameplay helpers. One flag sets the direction for all four lists, so showing some objects
 * and hiding others takes two components.
 */
#include "Tarn/Core/SetActivityOnGameState.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Tarn/UI/Window.h"
#include "Tarn/Utilities/GameplaySugar.h"

namespace Tarn {

void SetActivityOnGameState::Reflect(Engine::TypeBuilder<SetActivityOnGameState>& t) {
    t.Field("_toggleToActive", &SetActivityOnGameState::_toggleToActive, "show the listed objects; off hides them")
        .Field("_delay", &SetActivityOnGameState::_delay, "seconds of real time before the switch (an object with a Window uses its own open delay)")
        .Field("_onRunning", &SetActivityOnGameState::_onRunning, "objects switched when play starts")
        .Field("_onWin", &SetActivityOnGameState::_onWin, "objects switched when the level is won")
        .Field("_onLose", &SetActivityOnGameState::_onLose, "objects switched when the level is lost")
        .Field("_onGameFinish", &SetActivityOnGameState::_onGameFinish, "objects switched on either outcome");
}

void SetActivityOnGameState::OnGameRun() { Switch(_onRunning); }
void SetActivityOnGameState::OnGameWin() { Switch(_onWin); }
void SetActivityOnGameState::OnGameLose() { Switch(_onLose); }
void SetActivityOnGameState::OnGameFinish() { Switch(_onGameFinish); }

// Being const, it changes nothing in this component: there is no record of pending switches, and
// an object listed for two states that both arrive gets a separate call for each.
void SetActivityOnGameState::Switch(const std::vector<Engine::Ptr<Engine::SceneObject>>& list) const {
    // An empty entry skips only itself, wherever it stands in the list.
    for (const auto& entry : list) {
        Engine::SceneObject* o = entry.Get();
        if (!o) continue;
        const Window* window = o->Get<Window>();
        // The window's delay replaces _delay instead of adding to it, and does so for hiding as
        // well. With _delay 2 and a window delay of 0.5, that object switches after 0.5 seconds
        // and those without a window after 2.
        const float delay = window ? window->OpenDelay() : _delay;
        if (_toggleToActive)
            Tarn::Utilities::GameplaySugar::On(o, delay);
        else
            Tarn::Utilities::GameplaySugar::Off(o, delay);
    }
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::SetActivityOnGameState, Tarn::Core::GameStateMachineUser)
