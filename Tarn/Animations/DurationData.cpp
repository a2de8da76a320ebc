/*
 * Registers the shared asset type and exposes its range to reflection by name.
 */
#include "Tarn/Animations/DurationData.h"

#include "Engine/Core/Register.h"

namespace Tarn::Animations {

void DurationData::Reflect(Engine::TypeBuilder<DurationData>& t) { t.Field("value", &DurationData::value); }

}  // namespace Tarn::Animations

ENGINE_REGISTER(Tarn::Animations::DurationData, Engine::Asset)
