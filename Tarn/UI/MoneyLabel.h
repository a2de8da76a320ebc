#pragma once
#include "Tarn/UI/TrackableValueUI.h"

namespace Tarn::UI {

// The money of the progression database, as a whole number with a "$" after it; while counting
// the bare numbers show.
class MoneyLabel : public TrackableValueUI<float> {
public:
    static void Reflect(Engine::TypeBuilder<MoneyLabel>& t);

    bool _useDollarPostfix = true;

    BorrowedValue<float> FindTrackable() override;

protected:
    std::string ValueToText(float value) override;
};

}  // namespace Tarn::UI
