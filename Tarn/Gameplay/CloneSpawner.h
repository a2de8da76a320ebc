#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Tarn/Gameplay/ISpawner.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Gameplay {

// Clones one of its own children. The direct children present on the first frame are the
// templates; copies made later are not, so a spawn never picks an earlier copy.
class CloneSpawner : public Engine::Component, public ISpawner {
public:
    static void Reflect(Engine::TypeBuilder<CloneSpawner>& t);

    std::vector<Engine::Ptr<Engine::SceneObject>> _templateObjects;

    // Fails with "No children in spawner!" when the object has no children.
    void OnFirstFrame() override;
    // A copy of a random template at the spawner's position, identity rotation, as its child.
    Engine::SceneObject* Spawn() override;
};

}  // namespace Tarn::Gameplay
