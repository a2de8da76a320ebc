#pragma once
#include <memory>
#include <string>

#include "Tarn/UI/TrackableValueUI.h"

namespace Tarn::UI {

// The level's reward as it stands when the label is enabled, after _preText; counting shows the
// same form.
class LevelRewardLabel : public TrackableValueUI<float> {
public:
    static void Reflect(Engine::TypeBuilder<LevelRewardLabel>& t);

    std::string _preText;

    BorrowedValue<float> FindTrackable() override;

protected:
    std::string ValueToText(float value) override;
    std::string FloatToText(float value) override;

private:
    // The snapshot: owned here, so nothing else changes it.
    std::unique_ptr<Tarn::Common::TrackableValue<float>> _reward;
};

}  // namespace Tarn::UI
