/*
 * Decides whether a lookup may use the cache: both the settings and the one-shot flag must agree,
 * and missing settings count as allowing it.
 */
#include "Tarn/Core/SmartScriptAlloc.h"

#include "Engine/Core/Register.h"
#include "Tarn/Core/CoreSettings.h"

namespace Tarn::Utilities {

bool SmartScriptAlloc::IsAllocationEnabled() const {
    const auto* core = Tarn::Utils::CoreSettings::Instance();
    return (core ? core->allocationEnabled : true) && _isAlloc;
}

}  // namespace Tarn::Utilities

ENGINE_REGISTER(Tarn::Utilities::SmartScriptAlloc, Engine::Component)
