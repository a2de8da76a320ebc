/*
 * Exposes the authored maximum to reflection and registers the asset type.
 */
#include "Tarn/Gameplay/HealthData.h"

#include "Engine/Core/Register.h"

namespace Tarn {

void HealthData::Reflect(Engine::TypeBuilder<HealthData>& t) { t.Field("maxPoints", &HealthData::maxPoints); }

}  // namespace Tarn

ENGINE_REGISTER(Tarn::HealthData, Engine::Asset)
