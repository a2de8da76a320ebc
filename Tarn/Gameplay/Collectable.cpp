/*
 * Implements the one-time pick-up sequence, leaving the reward to the derived class through
 * OnPick.
 */
#include "Tarn/Gameplay/Collectable.h"

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Tarn/Gameplay/HealthSugar.h"

namespace Tarn::Gameplay {

void Collectable::Reflect(Engine::TypeBuilder<Collectable>& t) {
    t.Field("_lifeTimeAfterPick", &Collectable::_lifeTimeAfterPick, "seconds from the pick-up until the object is removed (real time when it has its own Health, else game time; 0: end of the frame); negative keeps it");
}

void Collectable::Pick(Engine::SceneObject* owner) {
    if (_isPicked) throw Engine::InvalidOperationError("Already picked!");
    // Set before OnPick runs, so a nested Pick from inside it throws instead of paying twice.
    _isPicked = true;
    // Scheduled ahead of OnPick, so removal still goes ahead if OnPick throws; zero counts as a
    // delay, not as "keep".
    if (_lifeTimeAfterPick >= 0) Tarn::Utilities::HealthSugar::KillSelf(&sceneObject(), _lifeTimeAfterPick, false);
    OnPick(owner);
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::Collectable, Engine::Component)
