#pragma once
#include "Tarn/UI/LabelBase.h"

namespace Tarn::UI {

// Frames per second of the last frame, four times a second.
class FPSLabel : public LabelBase {
protected:
    float UpdateRate() const override { return 0.25f; }
    // From the real frame duration, so a time scale of 0 still shows the real rate; a frame of
    // zero length shows "0".
    std::string GetText() override;
};

}  // namespace Tarn::UI
