/*
 * Scans the frame's touches and invokes an authored event for each one in its Began phase, so two
 * fingers landing in one frame invoke it twice.
 */
#include "Tarn/Utilities/DoActionOnTap.h"

#include "Engine/Core/Register.h"
#include "Engine/Input/Input.h"

namespace Tarn::Common {

void DoActionOnTap::Reflect(Engine::TypeBuilder<DoActionOnTap>& t) { t.Field("action", &DoActionOnTap::action, "event raised once for every touch that begins"); }

void DoActionOnTap::OnFrame() {
    for (const Engine::Touch& touch : Engine::Input::Touches())
        if (touch.phase == Engine::TouchPhase::Began) action.Invoke();
}

}  // namespace Tarn::Common

ENGINE_REGISTER(Tarn::Common::DoActionOnTap, Engine::Component)
