/*
 * Polls the input once per frame and drives two animations through one shared kill step, so a
 * replay begins with both stopped. An animation left unset is skipped.
 */
#include "Tarn/Utilities/TweenCheck.h"

#include "Engine/Core/Register.h"
#include "Engine/Log/Log.h"
#include "Tarn/Animations/TarnAnimation.h"
#include "Tarn/Utilities/TarnInput.h"

namespace Tarn {

using Tarn::Utilities::TarnInput;

void TweenCheck::Reflect(Engine::TypeBuilder<TweenCheck>& t) {
    t.Field("_positive", &TweenCheck::_positive, "animation replayed by Up Arrow or W").Field("_negative", &TweenCheck::_negative, "animation replayed by Down Arrow or S");
}

void TweenCheck::OnEnabled() {
    // Every enable adds one more handler; they die with this component.
    if (_positive) _positive->Tick.Add(this, [] { Engine::Log::Info("..."); });
}

void TweenCheck::OnFrame() {
    if (TarnInput::IsUpPressed()) {
        KillBoth();
        if (_positive) _positive->Restart();
    }
    // Checked after Up and not as an else: if both are pressed in one frame, the animation just
    // restarted above is killed again and `_negative` plays.
    if (TarnInput::IsDownPressed()) {
        KillBoth();
        if (_negative) _negative->Restart();
    }
}

void TweenCheck::KillBoth() {
    if (_positive) _positive->Kill();
    if (_negative) _negative->Kill();
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::TweenCheck, Tarn::Utilities::SmartScript)
