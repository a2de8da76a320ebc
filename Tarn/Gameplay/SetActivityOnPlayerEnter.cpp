/*
 * Reacts to colliders entering the trigger, filters out those that are not the player's, and sets
 * the target object's active state to the authored value.
 */
#include "Tarn/Gameplay/SetActivityOnPlayerEnter.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"
#include "Tarn/Gameplay/Player.h"
#include "Tarn/Utilities/GameplaySugar.h"

namespace Tarn {

void SetActivityOnPlayerEnter::Reflect(Engine::TypeBuilder<SetActivityOnPlayerEnter>& t) {
    t.Field("_activityStateOnPlayerEnter", &SetActivityOnPlayerEnter::_activityStateOnPlayerEnter, "on: show _target when the player enters; off: hide it")
        .Field("_target", &SetActivityOnPlayerEnter::_target, "object switched (empty: none)");
}

void SetActivityOnPlayerEnter::OnTriggerBegin(Engine::Collider& other) {
    if (!Tarn::Utilities::GameplaySugar::Is<Tarn::Player>(&other.sceneObject())) return;
    // Sets a fixed state instead of toggling, so repeated entries give the same result, and
    // nothing here reverts it when the player leaves.
    if (Engine::SceneObject* target = _target.Get()) target->SetActive(_activityStateOnPlayerEnter);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::SetActivityOnPlayerEnter, Engine::Component)
