#pragma once
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Routine.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

class PoolType;

// Throws confetti from the scene's pools: from its first frame, a copy of `vfx` at a random
// point of the box of half-size `_spawnRange` around the object, every `_spawnDelay` seconds of
// game time (0 or less: one a frame). Disabling the component ends the spawning for good.
class FastConfettiMaker : public Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<FastConfettiMaker>& t);

    void OnFirstFrame() override;

    Engine::Ptr<PoolType> vfx;
    float _spawnDelay = 0;  // seconds of game time
    float _spawnRange = 0;  // half-size of the spawn box

private:
    Engine::Routine Spawning();
};

}  // namespace Tarn
