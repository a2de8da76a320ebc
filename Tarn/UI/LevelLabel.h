#pragma once
#include "Tarn/UI/LabelBase.h"

namespace Tarn::UI {

// The number of the level being played (passed levels plus one), drawn at the first frame and
// once more 0.1 s later.
class LevelLabel : public LabelBase {
protected:
    float UpdateRate() const override { return 999; }
    float StartRate() const override { return 0.1f; }
    std::string GetText() override;
};

}  // namespace Tarn::UI
