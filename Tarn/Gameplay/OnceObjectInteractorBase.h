#pragma once
#include "Tarn/Core/SmartScript.h"
#include "Tarn/Gameplay/InteractionType.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// A volume that reacts once to an object touching it: trigger contacts when the interaction type
// is Trigger or Both, collision contacts when it is Collision or Both, go to CheckInteraction.
//
// The authoring check of a kinematic body (which the editor would make non-kinematic with its
// position frozen) is the content checker's: with the core settings' objectInteractorValidation
// set, it reports a kinematic RigidBody on the object of an interactor. Nothing changes at run
// time.
class OnceObjectInteractorBase : public Tarn::Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<OnceObjectInteractorBase>& t);

    // Set once the interaction has happened.
    bool isObjectInside = false;

    virtual Tarn::InteractionType InteractionType() const { return Tarn::InteractionType::Both; }

    void OnCollisionBegin(const Engine::Contact& contact) override;
    void OnTriggerBegin(Engine::Collider& other) override;

protected:
    virtual void CheckInteraction(Engine::SceneObject& other) = 0;
};

}  // namespace Tarn
