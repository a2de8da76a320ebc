/*
 * Turns trigger contacts into pick-ups and announces each one that succeeds.
 */
#include "Tarn/Gameplay/CollectablesPicker.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"
#include "Tarn/Gameplay/ICollectable.h"

namespace Tarn::Gameplay {

void CollectablesPicker::OnTriggerBegin(Engine::Collider& other) {
    ICollectable* collectable = other.sceneObject().Get<ICollectable>();
    // Pick throws on a used collectable, so repeated contacts must be filtered out here.
    if (!collectable || collectable->IsPicked()) return;
    collectable->Pick(&sceneObject());
    // Not reached when Pick throws, so listeners hear of completed pick-ups only.
    Picked.Raise(&sceneObject());
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::CollectablesPicker, Engine::Component)
