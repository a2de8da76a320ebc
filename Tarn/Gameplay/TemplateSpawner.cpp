/*
 * Exposes the template list and Spawn by name and leaves the pick and the copy to SpawnRandomCopy.
 */
#include "Tarn/Gameplay/TemplateSpawner.h"

#include "Engine/Core/Register.h"
#include "Tarn/Gameplay/detail/RandomCopy.h"

namespace Tarn {

void TemplateSpawner::Reflect(Engine::TypeBuilder<TemplateSpawner>& t) {
    t.Field("_templateObjects", &TemplateSpawner::_templateObjects, "templates drawn from with equal chance on each spawn").Method("Spawn", &TemplateSpawner::Spawn);
}

// The result is never null: an empty list or a destroyed pick raises an error instead.
Engine::SceneObject* TemplateSpawner::Spawn() { return &Tarn::Gameplay::detail::SpawnRandomCopy(*this, _templateObjects); }

}  // namespace Tarn

ENGINE_REGISTER(Tarn::TemplateSpawner, Engine::Component)
