/*
 * Describes the shared game settings asset to the engine's reflection and registers its type.
 * Reflect supplies names and hints only; the values are read elsewhere through the one instance,
 * as the state machine does with stateMachineOptimizedMode. The names of the importer modes are
 * registered apart from it, during static initialisation.
 */
#include "Tarn/Core/CoreSettings.h"

#include "Engine/Core/Register.h"
#include "Tarn/UI/BunchFlyingUIData.h"

namespace Tarn::Utils {

void CoreSettings::Reflect(Engine::TypeBuilder<CoreSettings>& t) {
    // Each string is separate from the member pointer beside it, so renaming a member leaves the
    // reflected name as it was until the string is changed too.
    t.Field("production", &CoreSettings::production, "production details for the authoring tools; the game does not read them")
        .Field("nextLevelLoadDelay", &CoreSettings::nextLevelLoadDelay, "seconds between asking for the next level and loading it")
        .Field("clearTweensOnSceneExit", &CoreSettings::clearTweensOnSceneExit, "kill every tween when a scene is left")
        .Field("lazyRuntimeCreationEnabled", &CoreSettings::lazyRuntimeCreationEnabled, "a service looked up lazily is made when the scene has none")
        .Field("raycastDebugPauseEnabled", &CoreSettings::raycastDebugPauseEnabled, "a debug ray cast that hits pauses play in the authoring tool")
        .Field("allocationEnabled", &CoreSettings::allocationEnabled, "find-or-create lookups may create the missing service")
        .Field("objectInteractorValidation", &CoreSettings::objectInteractorValidation, "one-shot interactors are checked while content is authored")
        .Field("stateMachineOptimizedMode", &CoreSettings::stateMachineOptimizedMode, "disabling a state user removes its callbacks (off: every enable adds them again)")
        .Field("flyingUISettings", &CoreSettings::flyingUISettings, "flying icons: timings and eases")
        .Field("defaultBunchData", &CoreSettings::defaultBunchData, "the coin bunch used when a caller names none")
        .Field("safeZoneOffset", &CoreSettings::safeZoneOffset, "pixels the top UI moves down on screens with a notch")
        .Field("winReward", &CoreSettings::winReward, "the money reward of a won level, by passed levels")
        .Field("tools", &CoreSettings::tools, "settings of the authoring tools; the game does not read them");
}

namespace {
// The lambda is called on the spot, so initialising this constant is what performs the
// registration; no other code has to call it.
const bool importerModeNames = [] {
    // Names are paired with written-out numbers, not with the enumerators, so reordering or
    // renumbering the enum does not update this table.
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
