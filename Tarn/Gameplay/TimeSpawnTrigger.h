#pragma once
#include "Tarn/Gameplay/SpawnTrigger.h"

namespace Tarn::Gameplay {

// Triggers its spawner once, `_delayBetweenSpawns` seconds of game time after its first frame.
class TimeSpawnTrigger : public SpawnTrigger {
public:
    static void Reflect(Engine::TypeBuilder<TimeSpawnTrigger>& t);

    float _delayBetweenSpawns = 0;

    void OnFirstFrame() override;
};

}  // namespace Tarn::Gameplay
