/*
 * Publishes the flight settings' fields to the type builder and registers the class as an asset.
 */
#include "Tarn/UI/FlyingUISpawnSettings.h"

#include "Engine/Core/Register.h"
#include "Tarn/Gameplay/PoolType.h"

namespace Tarn::Gameplay {

void FlyingUISpawnSettings::Reflect(Engine::TypeBuilder<FlyingUISpawnSettings>& t) {
    // The key strings stand apart from the member names: renaming a member leaves its key
    // unchanged, and a new field needs its own entry.
    t.Field("templateObject", &FlyingUISpawnSettings::templateObject)
        .Field("amplitude", &FlyingUISpawnSettings::amplitude)
        .Field("swift", &FlyingUISpawnSettings::swift)
        .Field("moneyAddPerEach", &FlyingUISpawnSettings::moneyAddPerEach)
        .Field("needMoneyChange", &FlyingUISpawnSettings::needMoneyChange)
        .Field("isRainAnimation", &FlyingUISpawnSettings::isRainAnimation);
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::FlyingUISpawnSettings, Engine::Asset)
