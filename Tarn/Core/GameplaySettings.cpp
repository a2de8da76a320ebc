/*
 * Describes the play tuning asset, meaning the level list, the enemy start delay and the grey
 * death fade, to the engine's reflection and registers it as an asset type.
 */
#include "Tarn/Core/GameplaySettings.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"

namespace Tarn::Gameplay {

void GameplaySettings::Reflect(Engine::TypeBuilder<GameplaySettings>& t) {
    t.Field("levels", &GameplaySettings::levels, "level templates in the order they are played; at least one")
        .Field("botMoveStartDelay", &GameplaySettings::botMoveStartDelay, "range (min, max seconds) of the random delay before an enemy starts to move")
        .Field("grayDeathColor", &GameplaySettings::grayDeathColor, "colour a dying unit fades to")
        .Field("grayDeathDuration", &GameplaySettings::grayDeathDuration, "seconds of the grey fade")
        .Field("grayCorpseLifetime", &GameplaySettings::grayCorpseLifetime, "seconds a greyed corpse stays before it is removed");
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::GameplaySettings, Engine::Asset)
