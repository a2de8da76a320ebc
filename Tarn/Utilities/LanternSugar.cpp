/*
 * Tests a moment against the game clock; the exact moment counts as passed.
 */
#include "Tarn/Utilities/LanternSugar.h"

#include "Engine/Core/Time.h"

namespace Tarn {

bool LanternSugar::IsTimePassed(float checkTime) { return checkTime <= Engine::Time::Now(); }

}  // namespace Tarn
