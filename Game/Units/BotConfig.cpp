#include "Game/Units/BotConfig.h"

#include "Engine/Core/Register.h"

void BotConfig::Reflect(Engine::TypeBuilder<BotConfig>& t) {
    t.Field("staticBot", &BotConfig::staticBot).Field("enemy", &BotConfig::enemy);
}

ENGINE_REGISTER(BotConfig, Engine::Component)
