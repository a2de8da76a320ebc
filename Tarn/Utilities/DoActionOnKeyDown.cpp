/*
 * Polls its key once a frame and raises the authored action on the press itself, so holding the
 * key down does not repeat it.
 */
#include "Tarn/Utilities/DoActionOnKeyDown.h"

#include "Engine/Core/Register.h"
#include "Engine/Input/Input.h"

namespace Tarn::Common {

void DoActionOnKeyDown::Reflect(Engine::TypeBuilder<DoActionOnKeyDown>& t) {
    t.Field("keyCode", &DoActionOnKeyDown::keyCode).Field("action", &DoActionOnKeyDown::action);
}

void DoActionOnKeyDown::OnFrame() {
    if (Engine::Input::KeyPressed(keyCode)) action.Invoke();
}

}  // namespace Tarn::Common

ENGINE_REGISTER(Tarn::Common::DoActionOnKeyDown, Engine::Component)
