/*
 * Describes the framework's global settings to the engine so that the asset's values can be
 * matched to members by name. It also registers the names of the model importer modes, which
 * happens on its own during static initialization, before any settings are needed by name.
 */
#include "Tarn/Core/CoreSettings.h"

#include "Engine/Core/Register.h"
#include "Tarn/UI/BunchFlyingUIData.h"

namespace Tarn::Utils {

// A new member of CoreSettings needs its own entry here under the name used in the asset.
void CoreSettings::Reflect(Engine::TypeBuilder<CoreSettings>& t) {
    t.Field("production", &CoreSettings::production)
        .Field("nextLevelLoadDelay", &CoreSettings::nextLevelLoadDelay)
        .Field("clearTweensOnSceneExit", &CoreSettings::clearTweensOnSceneExit)
        .Field("lazyRuntimeCreationEnabled", &CoreSettings::lazyRuntimeCreationEnabled)
        .Field("raycastDebugPauseEnabled", &CoreSettings::raycastDebugPauseEnabled)
        .Field("allocationEnabled", &CoreSettings::allocationEnabled)
        .Field("objectInteractorValidation", &CoreSettings::objectInteractorValidation)
        .Field("stateMachineOptimizedMode", &CoreSettings::stateMachineOptimizedMode)
        .Field("flyingUISettings", &CoreSettings::flyingUISettings)
        .Field("defaultBunchData", &CoreSettings::defaultBunchData)
        .Field("safeZoneOffset", &CoreSettings::safeZoneOffset)
        .Field("winReward", &CoreSettings::winReward)
        .Field("tools", &CoreSettings::tools);
}

namespace {
// The lambda is called on the spot; the bool exists to give that call a place at namespace scope.
// Names are paired with plain numbers, so renumbering the enum means changing this table as well.
const bool importerModeNames = [] {
    Engine::RegisterEnum<ModelImporterMode>({{"Off", 0},
                                             {"Human", 1},
                                             {"NotAnimatedModel", 2},
                                             {"AnimatedModel", 3},
                                             {"AnimatedModelWithAvatar", 4}});
    return true;
}();
}  // namespace

}  // namespace Tarn::Utils

ENGINE_REGISTER(Tarn::Utils::CoreSettings, Engine::Asset)
