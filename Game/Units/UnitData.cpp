/*
 * Exposes the four fields of a unit catalogue row to the engine's reflection, each under a name
 * and with a description.
 */
#include "Game/Units/UnitData.h"

#include "Engine/Core/Reflection.h"
#include "Engine/Core/SceneObject.h"

void UnitData::Reflect(Engine::RecordBuilder<UnitData>& r) {
    r.Field("bot", &UnitData::bot, "template of the unit of this kind and level")
        .Field("health", &UnitData::health, "maximum health points")
        .Field("damage", &UnitData::damage, "damage per blow or projectile")
        .Field("speed", &UnitData::speed, "navigation speed");
}
