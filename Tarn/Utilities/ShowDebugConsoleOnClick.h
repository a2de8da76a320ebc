#pragma once
// The listener's header needs the button complete.
#include "Tarn/UI/TarnButton.h"
#include "Tarn/UI/TarnButtonListener.h"

namespace Tarn {

// A button that opens the in-game debug console's panel; the console asks for its entry code
// first when one is set.
class ShowDebugConsoleOnClick : public Tarn::UI::TarnButtonListener {
protected:
    void OnClick() override;
};

}  // namespace Tarn
