/*
 * Copies the level's reward into a trackable value of its own and lends that to the base label,
 * formatting it as prefix plus rounded number.
 */
#include "Tarn/UI/LevelRewardLabel.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Tarn/Core/Level.h"

namespace Tarn::UI {

void LevelRewardLabel::Reflect(Engine::TypeBuilder<LevelRewardLabel>& t) { t.Field("_preText", &LevelRewardLabel::_preText, "text in front of the reward"); }

BorrowedValue<float> LevelRewardLabel::FindTrackable() {
    const auto* level = Engine::Scene::FindFirst<Tarn::Gameplay::Level>();
    if (!level) return {};
    // Assigning a new snapshot destroys the previous one, so a pointer borrowed from an earlier
    // call must not be used afterwards.
    _reward = std::make_unique<Tarn::Common::TrackableValue<float>>(level->Reward());
    return {_reward.get(), this};
}

std::string LevelRewardLabel::ValueToText(float value) { return FloatToText(value); }

std::string LevelRewardLabel::FloatToText(float value) {
    std::string text = _preText;
    // With the prefix "+", a reward of 49.7 reads "+50".
    text.append(Engine::Text::Number(Tarn::Utilities::TarnMath::Round(value)));
    return text;
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::LevelRewardLabel, Tarn::UI::TrackableValueUI<float>)
