/*
 * Picks one direct child at random when the first frame comes, switches the whole set so that only
 * this child is active, and records it in ActiveChild.
 */
#include "Tarn/Gameplay/RandomChildrenSwitcher.h"

#include <vector>

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Tarn/Utilities/EnumerableSugar.h"

namespace Tarn {

void RandomChildrenSwitcher::Reflect(Engine::TypeBuilder<RandomChildrenSwitcher>& t) {
    t.Field("ActiveChild", &RandomChildrenSwitcher::ActiveChild, "the child kept active; chosen on the first frame, an authored value is replaced");
}

void RandomChildrenSwitcher::OnFirstFrame() {
    const std::vector<Engine::Transform*> children = transform().children();
    // Chosen first: an empty list fails before anything is switched.
    Engine::Transform* chosen = Tarn::Utilities::EnumerableSugar::GetRandomElement(children);
    // The chosen child is switched off along with the rest and then on again, so it ends up active
    // whatever its authored state was.
    for (Engine::Transform* child : children) child->sceneObject().SetActive(false);
    chosen->sceneObject().SetActive(true);
    ActiveChild = chosen;
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::RandomChildrenSwitcher, Engine::Component)
