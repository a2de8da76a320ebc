/*
 * Polls the engine's input for one authored key each frame and invokes an authored event when it
 * reports a press; the component keeps no state of its own between frames.
 */
#include "Tarn/Utilities/DoActionOnKeyDown.h"

#include "Engine/Core/Register.h"
#include "Engine/Input/Input.h"

namespace Tarn::Common {

void DoActionOnKeyDown::Reflect(Engine::TypeBuilder<DoActionOnKeyDown>& t) {
    t.Field("keyCode", &DoActionOnKeyDown::keyCode, "key whose press raises the action (None: never)").Field("action", &DoActionOnKeyDown::action, "event raised in the frame the key goes down");
}

void DoActionOnKeyDown::OnFrame() {
    if (Engine::Input::KeyPressed(keyCode)) action.Invoke();
}

}  // namespace Tarn::Common

ENGINE_REGISTER(Tarn::Common::DoActionOnKeyDown, Engine::Component)
