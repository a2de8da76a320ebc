#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Tarn/Gameplay/ISpawner.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// Instantiates one of its authored templates.
class TemplateSpawner : public Engine::Component, public Tarn::Gameplay::ISpawner {
public:
    static void Reflect(Engine::TypeBuilder<TemplateSpawner>& t);

    std::vector<Engine::Ptr<Engine::SceneObject>> _templateObjects;

    // A copy of a random template at the spawner's position, identity rotation, as its child.
    Engine::SceneObject* Spawn() override;
};

}  // namespace Tarn
