#pragma once
#include "Tarn/UI/TrackableValueUI.h"

namespace Tarn {

// The level's reward multiplier: x1, x1.5.
class LevelMultiplierLabel : public Tarn::UI::TrackableValueUI<float> {
public:
    Tarn::UI::BorrowedValue<float> FindTrackable() override;

protected:
    std::string ValueToText(float value) override;
};

}  // namespace Tarn
