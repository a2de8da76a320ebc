#pragma once
#include "Tarn/Core/SmartScript.h"

namespace Tarn {

// Moves its object by the core settings' safeZoneOffset along world y on a screen with a
// cut-out (a safe area lower than the screen), so the element clears the notch.
class SafeZoneOffsetY : public Tarn::Utilities::SmartScript {
public:
    void OnFirstFrame() override;
};

}  // namespace Tarn
