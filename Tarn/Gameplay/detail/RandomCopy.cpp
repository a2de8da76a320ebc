/*
 * Draws one template, checks that it still exists and places its copy under the spawner.
 */
#include "Tarn/Gameplay/detail/RandomCopy.h"

#include "Engine/Core/Error.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Tarn/Utilities/EnumerableSugar.h"

namespace Tarn::Gameplay::detail {

Engine::SceneObject& SpawnRandomCopy(const Engine::Component& spawner,
                                     const std::vector<Engine::Ptr<Engine::SceneObject>>& templates) {
    // An empty list already fails inside GetRandomElement, so only the drawn handle is left to
    // check.
    const Engine::SceneObject* original = Tarn::Utilities::EnumerableSugar::GetRandomElement(templates).Get();
    if (!original)
        throw Engine::NullHandleError(spawner.Type().name() + " on " + spawner.sceneObject().name() +
                                      ": the picked template object has been destroyed");
    Engine::Transform& at = spawner.transform();
    // The spawner passes on its position but not its rotation; it is also the parent of the copy.
    return Engine::Instantiate(*original, at.position(), Engine::Quat::Identity(), &at);
}

}  // namespace Tarn::Gameplay::detail
