#pragma once
#include "Engine/Core/SceneObject.h"
#include "Tarn/Gameplay/OnceObjectInteractorBase.h"

namespace Tarn {

// Reacts once per life to an object that carries a T: when isObjectInside is still false and
// CanInteract agrees, it is set and OnInteract gets the other object's T. A subclass's type
// registers OnceObjectInteractor<T> too (ENGINE_REGISTER(Tarn::OnceObjectInteractor<T>,
// Tarn::OnceObjectInteractorBase)), so that the content checker reaches the base's check.
template <class T>
class OnceObjectInteractor : public OnceObjectInteractorBase {
public:
    // Names the type in content and texts "Tarn.OnceObjectInteractor<Tarn.Player>".
    static void Reflect(Engine::TypeBuilder<OnceObjectInteractor>& t) {
        t.FullName("Tarn.OnceObjectInteractor<" + Engine::TypeInfo::Of<T>().fullName() + ">");
    }

protected:
    virtual bool CanInteract(Engine::SceneObject& /*other*/) { return true; }
    virtual void OnInteract(T& target) = 0;

    void CheckInteraction(Engine::SceneObject& other) override {
        T* target = other.Get<T>();
        if (!target || isObjectInside || !CanInteract(other)) return;
        isObjectInside = true;
        OnInteract(*target);
    }
};

}  // namespace Tarn
