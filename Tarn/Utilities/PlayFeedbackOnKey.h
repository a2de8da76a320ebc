#pragma once
#include "Tarn/Core/SmartScript.h"

namespace Tarn {

// P plays the effects-feedback sequence on the same scene object, when there is one.
class PlayFeedbackOnKey : public Tarn::Utilities::SmartScript {
public:
    void OnFrame() override;
};

}  // namespace Tarn
