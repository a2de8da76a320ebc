/*
 * Shifts the object once, on the first frame, and only where the safe area is lower than the
 * screen.
 */
#include "Tarn/UI/SafeZoneOffsetY.h"

#include "Engine/Core/Register.h"
#include "Engine/UI/Screen.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/CoreSettings.h"

namespace Tarn {

void SafeZoneOffsetY::OnFirstFrame() {
    if (!(Engine::Screen::SafeArea().height < float(Engine::Screen::Height()))) return;
    const auto* core = Tarn::Utilities::CommonGameplayFacade::_coreData();
    // Without core data in reach, the offset comes from a default-constructed CoreSettings.
    const int32_t offset = core ? core->safeZoneOffset : Tarn::Utils::CoreSettings().safeZoneOffset;
    Engine::Vec3 position = transform().position();
    position.y += float(offset);
    transform().SetPosition(position);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::SafeZoneOffsetY, Tarn::Utilities::SmartScript)
