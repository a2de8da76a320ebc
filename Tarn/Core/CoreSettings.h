/*
 * Holds the framework-wide switches and tuning values in one asset that other code reads through
 * Instance(). The initializers below apply to a newly constructed object, and readers such as the
 * state machine handle a null Instance() themselves.
 */
#pragma once
#include "Engine/Core/Ptr.h"
#include "Tarn/Core/FlyingUISettings.h"
#include "Tarn/Core/ProductionData.h"
#include "Tarn/Core/SingletonData.h"
#include "Tarn/Core/ToolsSettings.h"
#include "Tarn/Core/WinReward.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Tarn::UI {
// A declaration is enough here because the class is held through a handle; code that uses the
// object includes its header.
class BunchFlyingUIData;
}

namespace Tarn::Utils {

// Global tuning of the framework, loaded once from the resource "CoreSettings".
class CoreSettings : public Tarn::Utilities::SingletonData<CoreSettings> {
public:
    static void Reflect(Engine::TypeBuilder<CoreSettings>& t);

    ProductionData production;
    float nextLevelLoadDelay = 0;
    bool clearTweensOnSceneExit = true;
    bool lazyRuntimeCreationEnabled = true;
    bool raycastDebugPauseEnabled = false;
    bool allocationEnabled = true;
    bool objectInteractorValidation = true;
    // Read afresh at each notification, subscriber removal and component disable, so a change
    // applies from the next one; a notification already running keeps the mode it began with.
    bool stateMachineOptimizedMode = false;
    FlyingUISettings flyingUISettings;
    Engine::Ptr<Tarn::UI::BunchFlyingUIData> defaultBunchData;
    int32_t safeZoneOffset = -90;
    WinReward winReward;
    ToolsSettings tools;
};

}  // namespace Tarn::Utils
