#pragma once
#include <cstdint>

#include "Engine/Core/Ptr.h"
#include "Tarn/Gameplay/Collectable.h"

namespace Tarn::Gameplay {

// Money to pick up: the progression database's Money grows by `_cost`, then `_pickEffect` (may
// be empty) is switched on.
class Coin : public Collectable {
public:
    static void Reflect(Engine::TypeBuilder<Coin>& t);

    Coin() { _lifeTimeAfterPick = 1; }

    int32_t _cost = 1;
    Engine::Ptr<Engine::SceneObject> _pickEffect;

protected:
    // Without a progression database in the scene: NullHandleError, and no effect.
    void OnPick(Engine::SceneObject* owner) override;
};

}  // namespace Tarn::Gameplay
