/*
 * Registers the shared duration range as an asset type, so that several animations can point at
 * one pair of seconds.
 */
#include "Tarn/Animations/DurationData.h"

#include "Engine/Core/Register.h"

namespace Tarn::Animations {

void DurationData::Reflect(Engine::TypeBuilder<DurationData>& t) { t.Field("value", &DurationData::value, "seconds, as a range (lower, upper); each play draws a duration from it"); }

}  // namespace Tarn::Animations

ENGINE_REGISTER(Tarn::Animations::DurationData, Engine::Asset)
