/*
 * Starts one delayed call of the inherited Trigger on the first frame.
 */
#include "Tarn/Gameplay/TimeSpawnTrigger.h"

#include "Engine/Core/Register.h"

namespace Tarn::Gameplay {

void TimeSpawnTrigger::Reflect(Engine::TypeBuilder<TimeSpawnTrigger>& t) {
    t.Field("_delayBetweenSpawns", &TimeSpawnTrigger::_delayBetweenSpawns, "seconds of game time after the first frame before the one trigger");
}

// The method is given by name, the one SpawnTrigger::Reflect registers, so a rename has to change
// both.
void TimeSpawnTrigger::OnFirstFrame() { Schedule("Trigger", _delayBetweenSpawns); }

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::TimeSpawnTrigger, Tarn::Gameplay::SpawnTrigger)
