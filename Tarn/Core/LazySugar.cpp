/*
 * Holds the parts of FindLazy that don't depend on the type. Duplicates are only logged, and the
 * first instance found is still returned.
 */
#include "Tarn/Core/LazySugar.h"

#include "Engine/Log/Log.h"
#include "Tarn/Core/CoreSettings.h"

namespace Tarn::Utilities {

void LazySugar::ReportDuplicates() {
    Engine::Log::Error("There are more than 1 LazyCreating objects! Please, find the duplicates and remove them.");
}

// Without core settings, creation counts as enabled.
bool LazySugar::RuntimeCreationEnabled() {
    const auto* core = Tarn::Utils::CoreSettings::Instance();
    return core ? core->lazyRuntimeCreationEnabled : true;
}

Engine::SceneObject& LazySugar::CreateHolder(const std::string& typeName) {
    return Engine::Scenes::Active().Create(typeName + " [created at runtime]");
}

}  // namespace Tarn::Utilities
