/*
 * Lets the first accepted object through to OnInteract and ignores later ones.
 */
#include "Tarn/Gameplay/OnceMultiObjectInteractor.h"

#include "Engine/Core/Register.h"

namespace Tarn {

void OnceMultiObjectInteractor::CheckInteraction(Engine::SceneObject& other) {
    if (isObjectInside || !CanInteract(other)) return;
    // Set before the call, so a contact arriving during OnInteract is already refused.
    isObjectInside = true;
    OnInteract(other);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::OnceMultiObjectInteractor, Tarn::OnceObjectInteractorBase)
