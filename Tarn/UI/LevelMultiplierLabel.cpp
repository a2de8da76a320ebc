/*
 * Lends the level's own RewardMultiplier to the base class, which subscribes to it and writes the
 * text.
 */
#include "Tarn/UI/LevelMultiplierLabel.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Tarn/Core/Level.h"

namespace Tarn {

Tarn::UI::BorrowedValue<float> LevelMultiplierLabel::FindTrackable() {
    auto* level = Engine::Scene::FindFirst<Tarn::Gameplay::Level>();
    if (!level) return {};
    // The level goes along as the owner, so the borrowed pointer is not used after it.
    return {&level->RewardMultiplier, level};
}

std::string LevelMultiplierLabel::ValueToText(float value) { return Engine::Text::Format("x{0}", value); }

}  // namespace Tarn

ENGINE_REGISTER(Tarn::LevelMultiplierLabel, Tarn::UI::TrackableValueUI<float>)
