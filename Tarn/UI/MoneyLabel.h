#pragma once
#include "Tarn/UI/TrackableValueUI.h"

namespace Tarn::UI {

// The money of the progression database, as a whole number with a "$" after it; while counting
// the bare numbers show.
class MoneyLabel : public TrackableValueUI<int64_t> {
public:
    static void Reflect(Engine::TypeBuilder<MoneyLabel>& t);

    bool _useDollarPostfix = true;

    BorrowedValue<int64_t> FindTrackable() override;

protected:
    std::string ValueToText(int64_t value) override;
};

}  // namespace Tarn::UI
