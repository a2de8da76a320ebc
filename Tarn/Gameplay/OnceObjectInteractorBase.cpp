/*
 * Filters physics contacts by interaction type and forwards those that qualify to
 * CheckInteraction, which a subclass supplies. The once-only rule is not enforced here:
 * isObjectInside is merely stored, and the subclass has to test and set it. Separately, the type
 * gives the content checker a test for kinematic bodies.
 */
#include "Tarn/Gameplay/OnceObjectInteractorBase.h"

#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Core/Register.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Contact.h"
#include "Engine/Physics/RigidBody.h"
#include "Tarn/Core/CoreSettings.h"

namespace Tarn {

namespace {

// The checker runs in a world of the checked content: its own core settings decide, and
// without any the construction default (on) does.
bool ValidationWanted() {
    const auto* core = Engine::Assets::Load<Tarn::Utils::CoreSettings>("CoreSettings");
    return core ? core->objectInteractorValidation : Tarn::Utils::CoreSettings().objectInteractorValidation;
}

}  // namespace

void OnceObjectInteractorBase::Reflect(Engine::TypeBuilder<OnceObjectInteractorBase>& t) {
    // These numbers must match the enumerators of InteractionType.
    Engine::RegisterEnum<Tarn::InteractionType>({{"Trigger", 0}, {"Collision", 1}, {"Both", 2}});
    t.Validate([](const OnceObjectInteractorBase& interactor, std::vector<std::string>& problems) {
        const Engine::RigidBody* body = interactor.sceneObject().Get<Engine::RigidBody>();
        // The settings are loaded last, only when a kinematic body was found.
        if (!body || !body->isKinematic() || !ValidationWanted()) return;
        problems.push_back("the RigidBody is kinematic; an interactor's body should be non-kinematic with its position "
                           "frozen on all three axes (objectInteractorValidation of the core settings)");
    });
}

void OnceObjectInteractorBase::OnCollisionBegin(const Engine::Contact& contact) {
    const Tarn::InteractionType type = InteractionType();
    // Both passes this test and the trigger one, so the same object may reach CheckInteraction
    // from either handler.
    if (type != Tarn::InteractionType::Collision && type != Tarn::InteractionType::Both) return;
    // The other object may already be gone when the contact is reported.
    if (Engine::IsAlive(contact.sceneObject)) CheckInteraction(*contact.sceneObject);
}

void OnceObjectInteractorBase::OnTriggerBegin(Engine::Collider& other) {
    const Tarn::InteractionType type = InteractionType();
    if (type != Tarn::InteractionType::Trigger && type != Tarn::InteractionType::Both) return;
    CheckInteraction(other.sceneObject());
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::OnceObjectInteractorBase, Tarn::Utilities::SmartScript)
