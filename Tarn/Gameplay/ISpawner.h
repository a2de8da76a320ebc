#pragma once

namespace Engine {
class SceneObject;
}

namespace Tarn::Gameplay {

// Something that creates a scene object on request.
class ISpawner {
public:
    virtual ~ISpawner() = default;
    // The created object.
    virtual Engine::SceneObject* Spawn() = 0;
};

}  // namespace Tarn::Gameplay
