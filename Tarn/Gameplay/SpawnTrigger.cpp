/*
 * Finds the object's spawner by casting its components one after another to ISpawner, and passes
 * Trigger on to it.
 */
#include "Tarn/Gameplay/SpawnTrigger.h"

#include <memory>

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Log.h"
#include "Tarn/Gameplay/ISpawner.h"

namespace Tarn::Gameplay {

void SpawnTrigger::Reflect(Engine::TypeBuilder<SpawnTrigger>& t) { t.Method("Trigger", &SpawnTrigger::Trigger); }

ISpawner* SpawnTrigger::Spawner() {
    // A raw pointer can't show that its component was destroyed, so the handle to the same
    // component must be alive too; otherwise the search starts over.
    if (_spawner && _spawnerComponent) return _spawner;
    _spawner = nullptr;
    for (const std::unique_ptr<Engine::Component>& c : sceneObject().components()) {
        // Passes over a component already waiting for destruction; the first other match in list
        // order is used.
        if (auto* spawner = dynamic_cast<ISpawner*>(c.get()); spawner && !c->IsDestroyPending()) {
            _spawner = spawner;
            _spawnerComponent = c.get();
            break;
        }
    }
    return _spawner;
}

Engine::SceneObject* SpawnTrigger::Trigger() {
    ISpawner* spawner = Spawner();
    if (!spawner) {
        Engine::Log::Error(Type().name() + " on " + sceneObject().name() + " found no ISpawner");
        return nullptr;
    }
    return spawner->Spawn();
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::SpawnTrigger, Engine::Component)
