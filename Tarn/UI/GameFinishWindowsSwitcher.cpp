/*
 * Binds one callback to the win state and one to the lose state. Each passes its window, its delay
 * and a jingle name to a shared helper, which opens the window from a delayed tween call.
 */
#include "Tarn/UI/GameFinishWindowsSwitcher.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tweening/Tweening.h"
#include "Tarn/Core/UISettings.h"
#include "Tarn/Utilities/TarnSound.h"

namespace Tarn::UI {

namespace {
// The construction defaults stand in for a missing settings asset.
float WinDelay() {
    if (const UISettings* s = UISettings::Instance()) return s->winWindowOpenDelay;
    return UISettings().winWindowOpenDelay;
}
float LoseDelay() {
    if (const UISettings* s = UISettings::Instance()) return s->loseWindowOpenDelay;
    return UISettings().loseWindowOpenDelay;
}
}  // namespace

void GameFinishWindowsSwitcher::Reflect(Engine::TypeBuilder<GameFinishWindowsSwitcher>& t) {
    t.Field("_winWindow", &GameFinishWindowsSwitcher::_winWindow, "window opened after a win")
        .Field("_loseWindow", &GameFinishWindowsSwitcher::_loseWindow, "window opened after a loss");
}

void GameFinishWindowsSwitcher::OnEnabled() {
    // Both windows are hidden before the callbacks are bound, so a window left active in the scene
    // cannot show before its state is reached.
    if (Engine::SceneObject* win = _winWindow.Get()) win->SetActive(false);
    if (Engine::SceneObject* lose = _loseWindow.Get()) lose->SetActive(false);
    On<Tarn::Core::WinState>([this] { OpenAfter(_winWindow, WinDelay(), "Win"); });
    On<Tarn::Core::LoseState>([this] { OpenAfter(_loseWindow, LoseDelay(), "Lose"); });
}

void GameFinishWindowsSwitcher::OpenAfter(const Engine::Ptr<Engine::SceneObject>& window, float delay,
                                          const char* jingle) {
    // The lambda copies the handle, not a raw pointer, so a window destroyed during the delay
    // resolves to null and neither opens nor plays its jingle. The closing true selects real time.
    Engine::Tweening::DelayedCall(
        delay,
        [window, jingle] {
            Engine::SceneObject* w = window.Get();
            if (!w) return;
            w->SetActive(true);
            Tarn::TarnSound::Play(jingle);
        },
        true);
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::GameFinishWindowsSwitcher, Tarn::Core::GameStateMachineUser)
