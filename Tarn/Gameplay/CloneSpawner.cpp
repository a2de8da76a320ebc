/*
 * Collects the spawner's children as templates on the first frame and hands that list to a shared
 * helper for each spawn.
 */
#include "Tarn/Gameplay/CloneSpawner.h"

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Tarn/Gameplay/detail/RandomCopy.h"

namespace Tarn::Gameplay {

void CloneSpawner::Reflect(Engine::TypeBuilder<CloneSpawner>& t) {
    t.Field("_templateObjects", &CloneSpawner::_templateObjects, "templates to copy; the direct children present on the first frame are added to it").Method("Spawn", &CloneSpawner::Spawn);
}

void CloneSpawner::OnFirstFrame() {
    // Checked before the list is touched, so authored templates alone do not satisfy it.
    if (transform().childCount() == 0) throw Engine::InvalidOperationError("No children in spawner!");
    // Children are appended after authored entries, which stay eligible. Until this has run, Spawn
    // has just the authored ones to draw from.
    for (Engine::Transform* child : transform().children()) _templateObjects.emplace_back(&child->sceneObject());
}

Engine::SceneObject* CloneSpawner::Spawn() { return &detail::SpawnRandomCopy(*this, _templateObjects); }

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::CloneSpawner, Engine::Component)
