/*
 * Turns a pick into a Heal call on the picker's Health, with the amount taken from authored
 * content.
 */
#include "Tarn/Gameplay/InstantCureBonus.h"

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Tarn/Gameplay/Health.h"
#include "Tarn/Utilities/GameplaySugar.h"

namespace Tarn {

void InstantCureBonus::Reflect(Engine::TypeBuilder<InstantCureBonus>& t) {
    t.Field("_healPoints", &InstantCureBonus::_healPoints, "health points given back to whoever picks it; must be above 0");
}

void InstantCureBonus::OnPick(Engine::SceneObject* owner) {
    if (!Engine::IsAlive(owner)) throw Engine::NullArgumentError("InstantCureBonus " + sceneObject().name() + " was picked by no object");
    // The lookup raises its own error when there is no Health, so its result is used without a
    // null test.
    Tarn::Utilities::GameplaySugar::Get<Tarn::Gameplay::Health>(*owner, false)->Heal(_healPoints);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::InstantCureBonus, Tarn::Gameplay::Collectable)
