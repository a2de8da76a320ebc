/*
 * Reflects the two group settings, which BotRoot and BotMovement look for on a unit's parents.
 */
#include "Game/Units/BotConfig.h"

#include "Engine/Core/Register.h"

void BotConfig::Reflect(Engine::TypeBuilder<BotConfig>& t) {
    t.Field("staticBot", &BotConfig::staticBot, "the units below this object never navigate").Field("enemy", &BotConfig::enemy, "the units below this object belong to the enemy side");
}

ENGINE_REGISTER(BotConfig, Engine::Component)
