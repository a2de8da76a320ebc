#pragma once
#include "Tarn/Gameplay/Collectable.h"

namespace Tarn {

// Heals whoever picks it by `_healPoints`.
class InstantCureBonus : public Tarn::Gameplay::Collectable {
public:
    static void Reflect(Engine::TypeBuilder<InstantCureBonus>& t);

    float _healPoints = 0;

protected:
    // Heal on the owner's own Health. Without one: the lookup error "Single NOT found
    // Tarn.Gameplay.Health for <owner>!"; a non-positive `_healPoints` is refused by Heal.
    void OnPick(Engine::SceneObject* owner) override;
};

}  // namespace Tarn
