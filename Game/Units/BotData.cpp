#include "Game/Units/BotData.h"

#include "Engine/Core/Register.h"

void BotData::Reflect(Engine::TypeBuilder<BotData>& t) {
    t.Field("unitsMelee", &BotData::unitsMelee).Field("unitsRange", &BotData::unitsRange);
}

ENGINE_REGISTER(BotData, Engine::Asset)
