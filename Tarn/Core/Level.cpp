/*
 * Computes the payout of a level and checks whether the active scene is named like one. Reward
 * combines the shared core settings with this component's own multiplier, while IsValid needs no
 * instance and looks only at the scene name.
 */
#include "Tarn/Core/Level.h"

#include <charconv>
#include <string>

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/CoreSettings.h"

namespace Tarn::Gameplay {

void Level::Reflect(Engine::TypeBuilder<Level>& t) { t.Field("_sceneNumber", &Level::_sceneNumber, "number of the level scene, saved as the last played scene"); }

float Level::Reward() const {
    const auto* core = Tarn::Utilities::CommonGameplayFacade::_coreData();
    const Tarn::Utils::WinReward reward = core ? core->winReward : Tarn::Utils::WinReward{};
    return reward.GetRewardForCurrentLevel(-1) * RewardMultiplier.Value();
}

bool Level::IsValid() {
    const std::string& name = Engine::Scenes::Active().name();
    const size_t cut = name.rfind('_');
    // Without an underscore the whole name is tested, so "Level_12" yields "12" and a scene named
    // just "12" passes too.
    const std::string_view piece = cut == std::string::npos ? std::string_view(name) : std::string_view(name).substr(cut + 1);
    std::string_view digits = piece;
    // std::from_chars accepts a leading minus but no plus, so the plus has to be removed first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check rejects trailing characters, as in "Level_3b"; the error check rejects numbers
    // too large for an int.
    return !digits.empty() && error == std::errc() && end == digits.data() + digits.size();
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::Level, Tarn::Core::GameStateMachineUser)
