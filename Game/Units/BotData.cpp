/*
 * Reflects and registers the unit catalogue as an asset; BotRoot::InitData picks a row by attack
 * type and an entry by level.
 */
#include "Game/Units/BotData.h"

#include "Engine/Core/Register.h"

void BotData::Reflect(Engine::TypeBuilder<BotData>& t) {
    t.Field("unitsMelee", &BotData::unitsMelee, "melee units by level: index 0 is bought with money, the last is the highest level").Field("unitsRange", &BotData::unitsRange, "ranged units by level: index 0 is bought with money, the last is the highest level");
}

ENGINE_REGISTER(BotData, Engine::Asset)
