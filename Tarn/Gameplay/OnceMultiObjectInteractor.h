#pragma once
#include "Tarn/Gameplay/OnceObjectInteractorBase.h"

namespace Tarn {

// As OnceObjectInteractor<T> without the type test: the first object that CanInteract accepts
// sets isObjectInside and reaches OnInteract, once per life.
class OnceMultiObjectInteractor : public OnceObjectInteractorBase {
protected:
    virtual bool CanInteract(Engine::SceneObject& /*other*/) { return true; }
    virtual void OnInteract(Engine::SceneObject& other) = 0;

    void CheckInteraction(Engine::SceneObject& other) override;
};

}  // namespace Tarn
