#include "Game/Units/UnitData.h"

#include "Engine/Core/Reflection.h"
#include "Engine/Core/SceneObject.h"

void UnitData::Reflect(Engine::RecordBuilder<UnitData>& r) {
    r.Field("bot", &UnitData::bot)
        .Field("health", &UnitData::health)
        .Field("damage", &UnitData::damage)
        .Field("speed", &UnitData::speed);
}
