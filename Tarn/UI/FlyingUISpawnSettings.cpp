/*
 * Exposes the values of a single coin flight as an asset. The spawner reads the start offsets and
 * the rain flag, and the pool member reads the payment fields when the coin arrives.
 */
#include "Tarn/UI/FlyingUISpawnSettings.h"

#include "Engine/Core/Register.h"
#include "Tarn/Gameplay/PoolType.h"

namespace Tarn::Gameplay {

void FlyingUISpawnSettings::Reflect(Engine::TypeBuilder<FlyingUISpawnSettings>& t) {
    t.Field("templateObject", &FlyingUISpawnSettings::templateObject, "pool of the coin objects (read from the default settings only)")
        .Field("amplitude", &FlyingUISpawnSettings::amplitude, "range of the random scatter of a flight's start")
        .Field("swift", &FlyingUISpawnSettings::swift, "fixed offset of a flight's start")
        .Field("moneyAddPerEach", &FlyingUISpawnSettings::moneyAddPerEach, "money paid when a coin of a single flight arrives")
        .Field("needMoneyChange", &FlyingUISpawnSettings::needMoneyChange, "arriving coins of a single flight pay moneyAddPerEach")
        .Field("isRainAnimation", &FlyingUISpawnSettings::isRainAnimation, "coins drop or rise instead of flying to the icon");
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::FlyingUISpawnSettings, Engine::Asset)
