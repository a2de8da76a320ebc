/*
 * Starts a coroutine on the first frame that draws a random delay once, waits it out and then
 * invokes an authored event.
 */
#include "Tarn/Utilities/DoActionOnStart.h"

#include <algorithm>

#include "Engine/Core/Register.h"
#include "Engine/Core/Wait.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn::Common {

void DoActionOnStart::Reflect(Engine::TypeBuilder<DoActionOnStart>& t) {
    t.Field("action", &DoActionOnStart::action, "event raised once after the wait").Field("delay", &DoActionOnStart::delay, "(shortest, longest) seconds of game time after the first frame; a negative draw raises it at once");
}

void DoActionOnStart::OnFirstFrame() { StartRoutine(RaiseLater()); }

Engine::Routine DoActionOnStart::RaiseLater() {
    const float seconds = Tarn::Utilities::TarnMath::RandomFloat(delay);
    // With a delay of (-1, 1), a draw of -0.4 becomes a wait of 0, while 0.7 waits 0.7 s.
    co_await Engine::Wait(std::max(seconds, 0.0f));
    action.Invoke();
}

}  // namespace Tarn::Common

ENGINE_REGISTER(Tarn::Common::DoActionOnStart, Engine::Component)
