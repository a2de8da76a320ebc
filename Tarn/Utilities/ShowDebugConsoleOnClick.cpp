/*
 * Passes the button's click on to the console service as a request to open, keeping no state
 * itself.
 */
#include "Tarn/Utilities/ShowDebugConsoleOnClick.h"

#include "Engine/Core/Register.h"
#include "Engine/Services/DebugConsole.h"
#include "Engine/Services/Services.h"

namespace Tarn {

void ShowDebugConsoleOnClick::OnClick() { Engine::Services::Console().RequestOpen(); }

}  // namespace Tarn

ENGINE_REGISTER(Tarn::ShowDebugConsoleOnClick, Tarn::UI::TarnButtonListener)
