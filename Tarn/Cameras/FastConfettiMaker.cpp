/*
 * Runs one routine that asks the scene's pool hub for an effect, waits and repeats. The hub is
 * looked up once, and the routine ends when the hub is missing or gone. The effect, delay and
 * range are read anew in each pass, so changes to them take effect while it runs.
 */
#include "Tarn/Cameras/FastConfettiMaker.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Wait.h"
#include "Tarn/Core/LazySugar.h"
#include "Tarn/Gameplay/PoolHub.h"
#include "Tarn/Gameplay/PoolType.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn {

void FastConfettiMaker::Reflect(Engine::TypeBuilder<FastConfettiMaker>& t) {
    t.Field("vfx", &FastConfettiMaker::vfx, "pool type of the confetti effect to spawn")
        .Field("_spawnDelay", &FastConfettiMaker::_spawnDelay, "seconds of game time between pieces; 0 or less spawns one every frame")
        .Field("_spawnRange", &FastConfettiMaker::_spawnRange, "half-size of the spawn box around the object, metres; 0 spawns at the object");
}

void FastConfettiMaker::OnFirstFrame() { StartRoutine(Spawning()); }

Engine::Routine FastConfettiMaker::Spawning() {
    const Engine::Ptr<PoolHub> hub(Utilities::LazySugar::FindLazy<PoolHub>());
    while (enabled()) {
        PoolHub* pools = hub.Get();
        if (!pools) co_return;
        const float r = _spawnRange;
        // A range of 2 gives offsets from -2 to 2 on each axis. The offset is added to the world
        // position, so turning the object does not turn the box.
        const Engine::Vec3 offset = Utilities::TarnMath::RandomPointInsideBox({-r, -r, -r}, {r, r, r});
        pools->Spawn(vfx.Get(), transform().position() + offset);
        co_await Engine::Wait(_spawnDelay);
    }
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::FastConfettiMaker, Engine::Component)
