/*
 * Exposes the asset's single field to reflection and registers the type under Engine::Asset.
 */
#include "Tarn/Gameplay/HealthData.h"

#include "Engine/Core/Register.h"

namespace Tarn {

void HealthData::Reflect(Engine::TypeBuilder<HealthData>& t) { t.Field("maxPoints", &HealthData::maxPoints, "maximum health points; kept for content that names it, not read while the game runs"); }

}  // namespace Tarn

ENGINE_REGISTER(Tarn::HealthData, Engine::Asset)
