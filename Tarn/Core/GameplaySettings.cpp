/*
 * Makes the level list and the bot and death tuning values reachable by name through reflection. A
 * member without an entry in this chain is not exposed by it.
 */
#include "Tarn/Core/GameplaySettings.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"

namespace Tarn::Gameplay {

void GameplaySettings::Reflect(Engine::TypeBuilder<GameplaySettings>& t) {
    t.Field("levels", &GameplaySettings::levels)
        .Field("botMoveStartDelay", &GameplaySettings::botMoveStartDelay)
        .Field("grayDeathColor", &GameplaySettings::grayDeathColor)
        .Field("grayDeathDuration", &GameplaySettings::grayDeathDuration)
        .Field("grayCorpseLifetime", &GameplaySettings::grayCorpseLifetime);
}

}  // namespace Tarn::Gameplay

// Registered as an asset, not a component.
ENGINE_REGISTER(Tarn::Gameplay::GameplaySettings, Engine::Asset)
