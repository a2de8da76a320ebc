#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Gameplay {

class ISpawner;

// Forwards Trigger() to the ISpawner on the same object, found on first use and cached.
class SpawnTrigger : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<SpawnTrigger>& t);

    // What the spawner created; without a spawner one error naming the object is logged and
    // nothing is created (null).
    Engine::SceneObject* Trigger();

private:
    ISpawner* Spawner();

    Engine::Ptr<Engine::Component> _spawnerComponent;  // keeps track of the cached spawner's life
    ISpawner* _spawner = nullptr;
};

}  // namespace Tarn::Gameplay
